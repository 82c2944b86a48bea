#pragma once
// An engine operation that finishes over several frames (an asynchronous scene
// load). A routine can wait for it with co_await.

namespace eng {

struct AsyncOperation {
    float progress = 0;   // 0 up to 0.9 while preparing, 1 when done
    bool isDone = false;  // finished, whether it succeeded or not
    bool failed = false;  // finished without doing its work (the scene was refused)
};

}  // namespace eng
