// The page's glue for kivora.wasm, put before emscripten's own script
// (--pre-js): before main() runs it takes the save's lock (one tab plays on a
// save at a time), mounts the save folder from IndexedDB and asks the browser
// to keep it; then it hands the page's events to the game (the back button,
// sound after the first touch) and keeps each committed save in IndexedDB.
// Everything the game calls is under Module.kivora.

var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  "use strict";

  const SAVE_FOLDER = "/save";
  const LOCK_NAME = "kivora-kids-save";
  const CHANNEL_NAME = "kivora-kids";

  const kivora = {
    secondTab: false,
    // Tests read these: the page's milestones in ms since navigation start.
    times: {},
    log: [],
  };
  Module.kivora = kivora;

  function mark(name) {
    kivora.times[name] = performance.now();
  }
  kivora.mark = mark;
  // The last frame calls' durations (ms), for the browser's figures.
  kivora.frameTimes = [];
  kivora.frameDone = function (ms) {
    kivora.frameTimes.push(ms);
    if (kivora.frameTimes.length > 600) kivora.frameTimes.splice(0, 300);
  };
  function say(line) {
    kivora.log.push(line);
    console.log("kivora: " + line);
  }

  // --- the save in IndexedDB --------------------------------------------------
  //
  // persist() is called after every committed write. One copy into IndexedDB
  // runs at a time; writes made meanwhile go with the next one. A commit
  // counts as saved once the copy that holds it is done (saved >= committed).
  const storage = {
    committed: 0, // commits handed on by the game
    saved: 0, // commits that IndexedDB holds
    busy: false,
    failure: "", // why the last copy (or the first read) failed
    readFailed: false, // the first read failed: IndexedDB's copy is never written over
    persist() {
      this.committed++;
      this.run();
    },
    run() {
      if (this.busy || this.readFailed || this.saved >= this.committed) return;
      const target = this.committed;
      this.busy = true;
      FS.syncfs(false, (error) => {
        this.busy = false;
        // A file that went while it was copied (a copy handed to the parent)
        // fails one copy: the next one, at once, finds the folder as it is.
        if (error && !this.againOnce) {
          this.againOnce = true;
          this.run();
          return;
        }
        this.againOnce = false;
        if (error) {
          const why = describe(error);
          if (this.failure !== why) say("the browser did not keep the save: " + why);
          this.failure = why;
          return; // retry() tries again
        }
        if (this.failure) say("the browser keeps the save again");
        this.failure = "";
        this.saved = target;
        this.run();
      });
    },
    problem() {
      if (this.readFailed) return this.failure;
      return this.failure;
    },
    retry() {
      if (this.readFailed) {
        this.probe();
        return;
      }
      this.run();
    },
    // After a failed first read: once IndexedDB answers and holds no save
    // of its own, this game's save may go there; one it holds stays untouched
    // (the next visit plays on it).
    probe() {
      if (this.busy) return;
      this.busy = true;
      let mount;
      try {
        mount = FS.lookupPath(SAVE_FOLDER).node.mount;
      } catch (e) {
        this.busy = false;
        return;
      }
      IDBFS.getRemoteSet(mount, (error, remote) => {
        this.busy = false;
        if (error) return;
        const held = Object.keys(remote.entries).some((path) => path !== SAVE_FOLDER);
        if (held) {
          this.failure = "another save is in the browser's storage; this game's progress is kept only in memory";
          return;
        }
        this.readFailed = false;
        this.failure = "";
        this.run();
      });
    },
  };
  kivora.storage = storage;

  function describe(error) {
    if (!error) return "unknown error";
    if (error.name) return error.name + (error.message ? ": " + error.message : "");
    return String(error);
  }

  // The lock: the Web Locks API where the browser has it (held until the
  // page goes), else a question on a BroadcastChannel that a playing tab
  // answers. Calls done(true) when this tab may play.
  function takeTheSave(done) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks
        .request(LOCK_NAME, { ifAvailable: true }, (lock) => {
          done(!!lock);
          if (!lock) return undefined;
          return new Promise(() => {}); // held for the page's life
        })
        .catch(() => done(true));
      return;
    }
    if (typeof BroadcastChannel === "undefined") {
      done(true);
      return;
    }
    const channel = new BroadcastChannel(CHANNEL_NAME);
    let answered = false;
    channel.onmessage = (event) => {
      if (event.data === "playing?" && kivora.playing) channel.postMessage("playing");
      if (event.data === "playing") answered = true;
    };
    channel.postMessage("playing?");
    setTimeout(() => done(!answered), 300);
  }

  // When the other tab goes, this one plays (a reload starts it afresh).
  function waitForTheSave() {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(LOCK_NAME, () => {
        location.reload();
        return new Promise(() => {});
      });
    }
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    mark("preRun");
    addRunDependency("kivora-save");
    takeTheSave((mine) => {
      if (!mine) {
        kivora.secondTab = true;
        say("the game is already open in another tab: this one does not play");
        removeRunDependency("kivora-save");
        return;
      }
      kivora.playing = true;
      FS.mkdir(SAVE_FOLDER);
      FS.mount(IDBFS, {}, SAVE_FOLDER);
      FS.syncfs(true, (error) => {
        if (error) {
          storage.readFailed = true;
          storage.failure = "the browser's storage cannot be read (" + describe(error) + ")";
          say(storage.failure + ": playing in memory");
        }
        mark("saveRead");
        removeRunDependency("kivora-save");
      });
      // Ask the browser not to clear the child's progress when space runs low.
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(
          (kept) => {
            kivora.persistent = kept;
            say(kept ? "storage is persistent" : "the browser may clear storage when space runs low");
          },
          () => {}
        );
      }
    });
  });

  // --- downloads --------------------------------------------------------------
  kivora.download = function (path, name, type) {
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return false;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    kivora.downloads = (kivora.downloads || 0) + 1;
    kivora.lastDownload = { name: name, type: type, size: bytes.length, bytes: bytes };
    return true;
  };

  // The parents' "bring back a copy": the browser's file chooser; the chosen
  // file goes to `path` in the game's file system, and the game checks it.
  const LARGEST_COPY = 64 * 1024 * 1024;
  kivora.chooseCopy = function (path) {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".db,.sqlite,application/vnd.sqlite3,application/x-sqlite3,application/octet-stream";
    input.style.display = "none";
    input.addEventListener("change", () => {
      const file = input.files && input.files[0];
      input.remove();
      if (!file) return;
      if (file.size > LARGEST_COPY) {
        Module._kivora_copy_chosen(1);
        return;
      }
      file.arrayBuffer().then((bytes) => {
        FS.writeFile(path, new Uint8Array(bytes));
        Module._kivora_copy_chosen(0);
      });
    });
    document.body.appendChild(input);
    input.click();
  };

  // --- sound after the first touch ---------------------------------------------
  // Browsers hold sound back until the page is touched; the first touch lets
  // it out. Voices started before it are dropped, so nothing from before
  // sounds at once; the touch's own click starts in the next frame.
  function startSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context || context.state === "running") return;
    if (Module._kivora_sound_starting) Module._kivora_sound_starting();
    context.resume().then(() => {
      kivora.soundRunning = true;
      say("sound is on");
    });
  }
  for (const type of ["pointerdown", "touchend", "keydown", "mousedown"])
    window.addEventListener(type, startSound, { capture: true, passive: true });

  // --- the back button ------------------------------------------------------------
  // A phone's back gesture goes back in the page's history: one entry of the
  // page's own is kept, and going back from it is the game's back key.
  function keepBackEntry() {
    history.pushState({ kivora: true }, "");
  }
  window.addEventListener("popstate", () => {
    if (Module._kivora_back) Module._kivora_back();
    keepBackEntry();
  });

  // --- the page ---------------------------------------------------------------------
  kivora.started = function () {
    mark("started");
    keepBackEntry();
    document.body.classList.add("playing");
  };
  kivora.showAlreadyOpen = function () {
    mark("alreadyOpen");
    document.body.classList.add("already-open");
    waitForTheSave();
  };
  kivora.showCannotStart = function () {
    document.body.classList.add("cannot-start");
  };

  // A browser too old for the module (WebAssembly's tail calls) or without
  // WebGL 2 ends here: the picture says the game cannot start.
  Module.onAbort = function (what) {
    say("the game cannot start in this browser: " + what);
    document.body.classList.add("cannot-start");
  };

  Module.canvas = Module.canvas || document.getElementById("canvas");
  Module.print = Module.print || ((text) => console.log(text));
  Module.printErr = Module.printErr || ((text) => console.warn(text));
})();
