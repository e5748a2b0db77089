// SCORM 1.2 runtime glue of a page inside a learning-platform package.
// The page keeps window.quorvane = {total, right, finished} up to date and
// dispatches "quorvane:result" on the document when it changes; this script
// reports the result to the platform's API. Without an API it does nothing.
(function () {
  'use strict';

  // The API object of `win` or of one of its parents, nearest first.
  function scan(win) {
    for (var depth = 0; win && depth < 16; depth++) {
      try {
        if (win.API && typeof win.API.LMSInitialize === 'function') return win.API;
      } catch (e) {
        // A window of another origin: its API cannot be used from here.
      }
      var parent;
      try { parent = win.parent; } catch (e) { parent = null; }
      if (!parent || parent === win) break;
      win = parent;
    }
    return null;
  }

  function findApi() {
    var api = scan(window);
    if (!api) {
      var opener = null;
      try { opener = window.opener; } catch (e) { opener = null; }
      if (opener) api = scan(opener);
    }
    return api;
  }

  var api = findApi();
  if (!api) return;

  function call(name, a, b) {
    try {
      return String(b === undefined ? api[name](a) : api[name](a, b));
    } catch (e) {
      return 'false';
    }
  }

  if (call('LMSInitialize', '') !== 'true') return;

  var started = Date.now();

  // HHHH:MM:SS.SS, the SCORM 1.2 time span.
  function sessionTime() {
    var hundredths = Math.max(0, Math.floor((Date.now() - started) / 10));
    var hours = Math.floor(hundredths / 360000);
    var minutes = Math.floor(hundredths / 6000) % 60;
    var seconds = Math.floor(hundredths / 100) % 60;
    var rest = hundredths % 100;
    function pad(n, width) {
      var s = String(n);
      while (s.length < width) s = '0' + s;
      return s;
    }
    return pad(Math.min(hours, 9999), 4) + ':' + pad(minutes, 2) + ':' + pad(seconds, 2) + '.' + pad(rest, 2);
  }

  // A relaunch after a result keeps that result until the student gives another.
  var status = call('LMSGetValue', 'cmi.core.lesson_status');
  if (status !== 'passed' && status !== 'failed' && status !== 'completed') {
    call('LMSSetValue', 'cmi.core.lesson_status', 'incomplete');
    call('LMSCommit', '');
  }

  // The pass mark: the package's mastery score for this exercise as the
  // platform gives it back; else the one the teacher chose, in the page's data
  // block; else 50.
  function validMark(value) {
    if (value === null || value === undefined || String(value).trim() === '') return null;
    var mark = Number(value);
    return isFinite(mark) && mark >= 0 && mark <= 100 ? mark : null;
  }
  function passMark() {
    var fromPlatform = validMark(call('LMSGetValue', 'cmi.student_data.mastery_score'));
    if (fromPlatform !== null) return fromPlatform;
    try {
      var options = JSON.parse(document.getElementById('exercise-data').textContent).options;
      var fromPage = validMark(options && options.passMark);
      if (fromPage !== null) return fromPage;
    } catch (e) {
      // A page without its data: the usual mark.
    }
    return 50;
  }
  var mastery = passMark();

  function report(result) {
    if (!result || !result.finished) return;
    var total = Number(result.total);
    var right = Number(result.right);
    if (total > 0 && right >= 0) {
      var score = Math.max(0, Math.min(100, Math.round(100 * right / total)));
      call('LMSSetValue', 'cmi.core.score.raw', String(score));
      call('LMSSetValue', 'cmi.core.score.min', '0');
      call('LMSSetValue', 'cmi.core.score.max', '100');
      call('LMSSetValue', 'cmi.core.lesson_status', score >= mastery ? 'passed' : 'failed');
    } else {
      // Nothing to score: the exercise holds no question.
      call('LMSSetValue', 'cmi.core.lesson_status', 'completed');
    }
    call('LMSSetValue', 'cmi.core.session_time', sessionTime());
    call('LMSCommit', '');
  }

  document.addEventListener('quorvane:result', function (event) {
    report(event.detail);
  });
  if (window.quorvane) report(window.quorvane);

  var done = false;
  function leave() {
    if (done) return;
    done = true;
    call('LMSSetValue', 'cmi.core.session_time', sessionTime());
    call('LMSFinish', '');
  }
  window.addEventListener('pagehide', leave);
  window.addEventListener('unload', leave);
})();
