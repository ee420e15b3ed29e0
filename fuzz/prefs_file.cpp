// Any bytes as the prefs file: opening never crashes, and what was read survives being
// written and read back (a broken file is moved aside and the prefs start empty).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// One data folder for the whole run, emptied before each input and removed at exit.
struct DataFolder {
    fs::path path;
    DataFolder() {
        // Every write syncs; in memory that costs nothing.
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "halvex-fuzz-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        engine::Log::SetEcho(false);
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& DataDir() {
    static const DataFolder folder;
    return folder.path;
}

void EmptyFolder(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PlayerPrefs;
    const fs::path& dir = DataDir();
    EmptyFolder(dir);
    {
        std::ofstream file(dir / PlayerPrefs::kFileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PlayerPrefs::Open(dir);
    const std::string read = PlayerPrefs::Snapshot();

    // Deleting a key that is not there writes every value and changes none.
    std::string absent = "fuzz";
    while (PlayerPrefs::HasKey(absent)) absent += '_';
    PlayerPrefs::DeleteKey(absent);
    if (!PlayerPrefs::Save()) std::abort();

    PlayerPrefs::Open(dir);
    if (PlayerPrefs::Snapshot() != read) std::abort();
    PlayerPrefs::Close();
    engine::Log::Clear();
    return 0;
}
