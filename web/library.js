// The browser functions SDL's audio calls from its inline JavaScript, pulled into the build: the
// resume of the audio context at the first tap or key, and the call back into the mixer.
mergeInto(LibraryManager.library, {
  munchlane_web_deps__deps: ["$autoResumeAudioContext", "$dynCall"],
  munchlane_web_deps: function () {},
});
