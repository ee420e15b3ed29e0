// Recorded paths read once: a second load of an unchanged file comes from memory, a changed
// file is read again.

#include "hosts/motion/TrajectoryCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class TrajectoryCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() /
                ("halvex-paths-" + std::to_string(::getpid()) + ".txt");
    }
    void TearDown() override { std::filesystem::remove(file_); }

    // Two poses half a second apart, the first at the origin, the second `pose`
    // ("tx ty tz qx qy qz qw").
    void Write(const std::string& pose) {
        std::ofstream(file_) << "# t tx ty tz qx qy qz qw\n0.0 0 0 0 0 0 0 1\n0.5 " << pose << "\n";
    }

    // How far the path goes, metres along one axis.
    float Travel() {
        std::string error;
        const auto path = cache_.Load(file_, error);
        EXPECT_TRUE(path) << error;
        if (!path) return -1.0f;
        const engine::Vector3 p = path->samples().back().pose.position;
        return std::abs(p.x) + std::abs(p.y) + std::abs(p.z);
    }

    std::filesystem::path file_;
    hosts::TrajectoryCache cache_;
};

TEST_F(TrajectoryCacheTest, AnUnchangedFileIsReadOnceAndAChangedOneAgain) {
    Write("1 0 0 0 0 0 1");
    ASSERT_EQ(Travel(), 1.0f);
    const auto modified = std::filesystem::last_write_time(file_);

    // Other bytes under the same time and size: what was read stands, so the file was not
    // read again.
    Write("2 0 0 0 0 0 1");
    std::filesystem::last_write_time(file_, modified);
    EXPECT_EQ(Travel(), 1.0f);

    // A newer time, or another size, and the file is read again.
    std::filesystem::last_write_time(file_, modified + std::chrono::seconds(1));
    EXPECT_EQ(Travel(), 2.0f);
    Write("30 0 0 0 0 0 1");
    std::filesystem::last_write_time(file_, modified + std::chrono::seconds(1));
    EXPECT_EQ(Travel(), 30.0f);
}

TEST_F(TrajectoryCacheTest, AFaultIsNotKeptAndNamesTheFileAndLine) {
    Write("1 0 0 0 0 0 x");
    std::string error;
    EXPECT_FALSE(cache_.Load(file_, error));
    EXPECT_NE(error.find(file_.string() + ":3:"), std::string::npos) << error;
    const auto modified = std::filesystem::last_write_time(file_);

    Write("1 0 0 0 0 0 1");
    std::filesystem::last_write_time(file_, modified);
    EXPECT_EQ(Travel(), 1.0f) << "the mended file is read, though its time and size are the same";

    std::filesystem::remove(file_);
    EXPECT_FALSE(cache_.Load(file_, error)) << "a file gone is no path";
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
