/*
 * Loads one world's named poses from a JSON file shared by several worlds, and saves the file
 * again on each change. Keep and Remove edit the list in memory and then call Write, which reads
 * the file afresh so that it can put this world's list back beside the others. After a failed load
 * readable_ stays false, and edits then last only as long as the object.
 */
#include "hosts/desktop/Viewpoints.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"

namespace hosts::desktop {

using nlohmann::json;

Viewpoints::Viewpoints(std::filesystem::path file, std::string world)
    : file_(std::move(file)), world_(std::move(world)) {
    std::ifstream in(file_);
    // A missing file is no error: readable_ stays true, so the first Keep creates it.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const json all = json::parse(text.str());
        if (!all.contains(world_)) return;
        for (const json& v : all.at(world_)) {
            // The order is the one Write uses: [0, 1.5, -2, 20, 0, 0] is position (0, 1.5, -2),
            // pitch 20, yaw 0, roll 0.
            const json& p = v.at("pose");
            if (!p.is_array() || p.size() != 6) throw std::runtime_error("a pose is six numbers");
            list_.push_back({v.at("name").get<std::string>(),
                             {{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()},
                              p[3].get<float>(),
                              p[4].get<float>(),
                              p[5].get<float>()}});
        }
    } catch (const std::exception& e) {
        // Entries before the bad one are already in the list; dropping them avoids a half-loaded
        // world.
        list_.clear();
        readable_ = false;
        problem_ =
            file_.string() + " is not a viewpoints file (" + e.what() + "); it is left as it is";
        engine::Log::Warning("[Simulator] " + problem_);
    }
}

void Viewpoints::Keep(const std::string& name, const PhonePose& pose) {
    for (Viewpoint& v : list_) {
        if (v.name == name) {
            v.pose = pose;
            Write();
            return;
        }
    }
    list_.push_back({name, pose});
    Write();
}

void Viewpoints::Remove(std::size_t index) {
    // An index past the end changes nothing and writes nothing.
    if (index >= list_.size()) return;
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
    Write();
}

std::optional<PhonePose> Viewpoints::Find(const std::string& name) const {
    for (const Viewpoint& v : list_) {
        if (v.name == name) return v.pose;
    }
    return std::nullopt;
}

void Viewpoints::Write() {
    if (!readable_) return;
    // The other worlds' lists stay as they are.
    json all = json::object();
    if (std::ifstream in(file_); in) {
        try {
            all = json::parse(in);
        } catch (const std::exception&) {
            all = json::object();
        }
    }
    json mine = json::array();
    for (const Viewpoint& v : list_) {
        const PhonePose& p = v.pose;
        mine.push_back(
            {{"name", v.name},
             {"pose", {p.position.x, p.position.y, p.position.z, p.pitch, p.yaw, p.roll}}});
    }
    all[world_] = mine;
    std::ofstream out(file_, std::ios::trunc);
    out << all.dump(2) << "\n";
    // Closing flushes the buffer, so the stream test below also sees a write that failed late.
    out.close();
    problem_ = out ? "" : "cannot write " + file_.string();
}

}  // namespace hosts::desktop
