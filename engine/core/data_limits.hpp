#pragma once
// The ranges that times given by content (a cycle, a clip, a lifetime) must
// keep: work done each frame depends on them, so a file cannot make a frame
// endless by asking for a cycle of 1e-10 s.
namespace eng::limits {

constexpr float shortestSeconds = 0.01f;
constexpr float longestSeconds = 3600;

}  // namespace eng::limits
