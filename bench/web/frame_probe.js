// Placed in the page ahead of its own scripts by bench/web/measure.py: times
// the page's frames as the browser meets them. The game (and the bare
// program) pause between frames through a timer, so each timer task is one
// stretch of work the browser cannot show a picture or take input during: its
// start, end and WebGL draw calls are kept in window.probeFrames. The first
// task that draws (inside the program's start, not a timer) ends when its
// stack is left, which a microtask marks: window.probeFirstPicture, in ms
// from the start of the navigation.
(() => {
  const frames = [];
  let draws = 0;
  window.probeFrames = frames;
  window.probeFirstPicture = null;
  const counted = proto => {
    for (const name of ['drawArrays', 'drawElements']) {
      const call = proto[name];
      proto[name] = function () {
        if (draws++ === 0 && window.probeFirstPicture === null)
          queueMicrotask(() => { if (window.probeFirstPicture === null) window.probeFirstPicture = performance.now(); });
        return call.apply(this, arguments);
      };
    }
  };
  counted(WebGLRenderingContext.prototype);
  counted(WebGL2RenderingContext.prototype);
  const setTimeoutOfPage = window.setTimeout;
  window.setTimeout = function (callback, ...rest) {
    if (typeof callback !== 'function') return setTimeoutOfPage.call(this, callback, ...rest);
    return setTimeoutOfPage.call(this, function () {
      const start = performance.now();
      draws = 0;
      try {
        return callback.apply(this, arguments);
      } finally {
        frames.push([start, performance.now(), draws]);
      }
    }, ...rest);
  };
})();
