#pragma once
// Viewpoints: phone poses the user keeps for a world, to come back to exactly (keys 1 … 9
// and the side panel's list). Kept in the data folder, in viewpoints.json: one list per
// world name, each viewpoint a name and its pose as `pose` takes it:
//
//   {"worlds/room": [{"name": "1", "pose": [0, 1.5, -2, 20, 0, 0]}]}
//
// A file that cannot be read is left as it is and nothing is written over it; the panel
// says why. Main thread.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/desktop/PhoneControls.h"

namespace hosts::desktop {

class Viewpoints {
public:
    struct Viewpoint {
        std::string name;
        PhonePose pose;
    };

    // The list of `world` in `file`; empty when the file is not there yet.
    Viewpoints(std::filesystem::path file, std::string world);

    const std::vector<Viewpoint>& list() const { return list_; }
    // Keeps `pose` under `name` (replacing a viewpoint of that name) and writes the file.
    void Keep(const std::string& name, const PhonePose& pose);
    void Remove(std::size_t index);
    std::optional<PhonePose> Find(const std::string& name) const;

    // Why the file was not read or written; empty when all went well.
    const std::string& problem() const { return problem_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void Write();

    std::filesystem::path file_;
    std::string world_;
    std::vector<Viewpoint> list_;
    std::string problem_;
    bool readable_ = true;  // false: the file is not ours to write over
};

}  // namespace hosts::desktop
