#pragma once
// PlayerPrefs: persistent integer, float and string values by key, as the game engine
// keeps them. Main thread only.
//
// The values live in one JSON object in <dataDir>/prefs.json. Every Set and Delete is
// handed to a writer thread (PrefsWriter), which writes the file soon after, coalescing
// the changes that arrive meanwhile; the main thread never waits for the disk except in
// Save(), which the engine also calls when the app is paused or quits, and in Close().
// Each write is atomic (a temporary "prefs.json.<pid>.tmp", fsync, rename, fsync of the
// folder), so a crash at any moment leaves either an old or the new file.
// A file that cannot be read or parsed is reported once, moved aside to
// "prefs.json.corrupt-<n>" (never overwritten, never deleted), and the prefs start empty.
// Until Open is called the prefs live in memory only.
//
// A write that fails (a full disk, a file-size limit, a read-only or missing folder) is
// reported once per cause as an error that reaches standard error even with the log's
// echo off; the values stay in memory, and the next write that succeeds stores them all
// and says so. The host holds the data folder's DataFolderLock, so one process writes it.
//
// Values are typed: a Get of another type than the stored one returns its default.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // Called once by the host at start-up, before the first frame. Creates the folder,
    // removes temporary files that a killed run left, and loads <dataDir>/prefs.json; a
    // missing file means no prefs. If the folder cannot be made, reports it and keeps the
    // prefs in memory; each later write tries to make it again. Ignores SIGXFSZ from then
    // on, so a file-size limit fails a write instead of ending the process. A second call
    // drops the current values and loads from the new folder.
    static void Open(const std::filesystem::path& dataDir);
    // Writes what is not yet in the file (one try), then forgets the file and every
    // value: the prefs are in memory only and empty, as before the first Open. For the
    // host's shutdown and for tests.
    static void Close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Each Set replaces the key's value and type and has the file written. If the write
    // fails, keeps the value in memory (reported once per cause); the next successful
    // write (any Set, Delete or Save) stores it.
    static void SetInt(std::string_view key, int value);
    // Sets every key of `keys` to `value` as one change: each write of the file holds all
    // of them or none, so a crash never leaves them disagreeing.
    static void SetInts(std::span<const std::string_view> keys, int value);
    // A non-finite value has no JSON form: it is refused with a warning and nothing
    // changes.
    static void SetFloat(std::string_view key, float value);
    // A key or value that is not valid UTF-8 is refused with a warning and nothing
    // changes.
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    // Removes the key (if present) and has the file written.
    static void DeleteKey(std::string_view key);
    // Removes every key and has the file written.
    static void DeleteAll();
    // Returns once everything set or deleted before the call is in the file (true), or a
    // write holding it has failed (false, reported; the values stay in memory). Tries
    // again if an earlier write failed. True at once when the prefs are in memory only.
    static bool Save();

    // All keys with their values and types, for the headless runner's state dump:
    // a JSON object {"KEY": {"type": "int"|"float"|"string", "value": ...}, ...},
    // keys in byte order.
    static std::string Snapshot();

    static constexpr const char* kFileName = "prefs.json";
};

}  // namespace engine
