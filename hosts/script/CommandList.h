#pragma once
// Every scenario command, once: its name, the shape of its arguments, its kind, the Runner's
// member function that runs it, and its line of help, in the order --help lists them. The
// command table (halvex_script, which needs only the engine) and the Runner both expand
// this list, so a new command is one line here and its handler.
//
//   RUN(name, ArgShape, CommandKind, handler, usage)   a command the Runner runs
//   PARSER(name, ArgShape, usage)                      one the parser resolves itself

// clang-format off
#define HALVEX_SCRIPT_COMMANDS(RUN, PARSER) \
    RUN("frames", Count, Action, Frames, "frames N            run N frames of 1/60 s") \
    RUN("wait", Seconds, Action, Wait, "wait SECONDS        run frames for SECONDS of game time") \
    RUN("wait-for-scene", TextMax, Action, WaitForScene, "wait-for-scene NAME [MAX]  run frames until scene NAME is active") \
    RUN("wait-for-text", TextMax, Action, WaitForText, "wait-for-text TEXT [MAX]  run frames until a visible text equals TEXT") \
    RUN("wait-for-log", TextMax, Action, WaitForLog, "wait-for-log TEXT [MAX]  run frames until a log line contains TEXT") \
    RUN("wait-for-pref", TextMax, Action, WaitForPref, "wait-for-pref KEY [MAX]  run frames until the preference KEY is stored") \
    RUN("wait-for-record", TextMax, Action, WaitForRecord, "wait-for-record KIND [MAX]  run frames until the phone records KIND") \
    RUN("tap", Word, Action, Tap, "tap NODE            press and release at the centre of NODE") \
    RUN("tap-at", Pixel, Action, TapAt, "tap-at X Y          press and release at screen pixel X Y") \
    RUN("press-at", Pixel, Action, PressAt, "press-at X Y        put a finger down at screen pixel X Y") \
    RUN("release-at", Pixel, Action, ReleaseAt, "release-at X Y      lift the finger at screen pixel X Y") \
    RUN("drag", Pixel, Action, Drag, "drag DX DY          move the finger that is down by DX DY pixels, with the next frame") \
    RUN("press", Word, Action, Press, "press NODE          put a finger down on NODE") \
    RUN("release", Word, Action, Release, "release NODE        lift the finger over NODE") \
    RUN("type", WordText, Action, Type, "type NODE TEXT      type TEXT into the input field NODE") \
    RUN("key", Word, Action, Key, "key back            press the back key for one frame") \
    RUN("pose", Pose, Action, Pose, "pose X Y Z [PITCH YAW ROLL]  put the phone (camera and corner) there, turned (degrees)") \
    RUN("aim", Point, Action, Aim, "aim X Y Z           turn the phone's camera to look at a point") \
    RUN("play", Text, Action, Play, "play FILE|off [loop] [X Y Z [PITCH YAW ROLL]]  move the phone along a recorded path") \
    RUN("shake", Text, Action, Shake, "shake FILE|off [SEED]  a hand's tremor on every pose the script sets") \
    RUN("device", KeyValue, Action, Device, "device KEY=VALUE    change the simulated phone") \
    RUN("pause", None, Action, PauseApp, "pause               send the app to the background") \
    RUN("resume", None, Action, ResumeApp, "resume              bring it back") \
    RUN("map-point", Text, Action, MapPoint, "map-point LAT LNG   tap a point on the open map screen") \
    RUN("map-clear", None, Action, MapClear, "map-clear           clear the map screen's points") \
    RUN("map-close", None, Action, MapClose, "map-close           leave the map screen") \
    RUN("web-scroll", Word, Action, WebScroll, "web-scroll PIXELS   scroll the open web page (down when positive)") \
    RUN("repeat", Count, Control, Repeat, "repeat N            run the lines up to the matching end N times") \
    RUN("end", None, Control, End, "end                 closes a repeat") \
    PARSER("include", Word, "include FILE        the lines of FILE (beside the script) here") \
    RUN("dump", None, Output, Dump, "dump                print the app's state as one JSON line") \
    RUN("print", Text, Output, Print, "print TEXT          print TEXT to the transcript") \
    RUN("screenshot", Text, Action, Screenshot, "screenshot FILE [WIDTH]  save the phone screen as a PNG (scaled down to WIDTH)") \
    RUN("show-planes", Word, Output, ShowPlanes, "show-planes on|off  the recognised planes and the aim's hit point in later screenshots") \
    RUN("expect-text", Text, Check, ExpectText, "expect-text TEXT    a visible text equals TEXT") \
    RUN("expect-text-contains", Text, Check, ExpectTextContains, "expect-text-contains TEXT  a visible text contains TEXT") \
    RUN("expect-text-match", Regex, Check, ExpectTextMatch, "expect-text-match REGEX  a visible text matches REGEX (RE2 syntax)") \
    RUN("expect-no-text", Text, Check, ExpectNoText, "expect-no-text TEXT  no visible text equals TEXT") \
    RUN("expect-node-text", WordText, Check, ExpectNodeText, "expect-node-text NODE TEXT  the text of NODE equals TEXT") \
    RUN("expect-number", NodeNumber, Check, ExpectNumber, "expect-number NODE VALUE TOLERANCE  NODE's text shows VALUE ± TOLERANCE") \
    RUN("expect-color", NodeColor, Check, ExpectColor, "expect-color NODE R G B [TOLERANCE]  NODE's image or text has that colour (0-255)") \
    RUN("expect-log", TextCount, Check, ExpectLog, "expect-log TEXT [COUNT]  a log line (exactly COUNT lines) contains TEXT") \
    RUN("expect-no-log", Text, Check, ExpectNoLog, "expect-no-log TEXT  no log line contains TEXT") \
    RUN("expect-scene", Word, Check, ExpectScene, "expect-scene NAME   the active scene is NAME") \
    RUN("expect-pref", WordText, Check, ExpectPref, "expect-pref KEY VALUE  the preference KEY holds VALUE") \
    RUN("expect-no-pref", Word, Check, ExpectNoPref, "expect-no-pref KEY  the preference KEY is absent") \
    RUN("expect-device", WordText, Check, ExpectDevice, "expect-device KEY VALUE  the phone's KEY holds VALUE") \
    RUN("expect-active", Word, Check, ExpectActive, "expect-active NODE  NODE is active in the hierarchy") \
    RUN("expect-inactive", Word, Check, ExpectInactive, "expect-inactive NODE  NODE is missing or inactive") \
    RUN("expect-record", TextCount, Check, ExpectRecord, "expect-record KIND [COUNT]  the phone recorded KIND (exactly COUNT times)") \
    RUN("expect-no-record", Text, Check, ExpectNoRecord, "expect-no-record KIND  the phone recorded no KIND") \
    RUN("expect-quit", None, Check, ExpectQuit, "expect-quit         the app has asked to end")
// clang-format on
