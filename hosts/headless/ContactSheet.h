#pragma once
// ContactSheet: an index.html beside a run's screenshots: every screenshot next to the
// transcript lines that led to it, for a browser. Main thread only.

#include <filesystem>
#include <string>
#include <vector>

namespace hosts {

class ContactSheet {
public:
    // A transcript line of the run, shown with the next screenshot.
    void AddLine(std::string line);
    // A screenshot (its file name within the sheet's folder) after the lines added so far.
    void AddShot(std::string fileName);
    // Writes `folder`/index.html; false with `error` (the file and the reason) when it
    // cannot be written, leaving no partial file.
    bool Write(const std::filesystem::path& folder, const std::string& title,
               std::string& error) const;

private:
    struct Entry {
        std::vector<std::string> lines;
        std::string file;  // empty: lines after the last screenshot
    };
    std::vector<Entry> entries_{1};
};

}  // namespace hosts
