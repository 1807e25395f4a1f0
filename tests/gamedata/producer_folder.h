// A scratch game folder written by one producer, which each test then breaks in its own way.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/registry.h"

inline gamedata::Producer FindProducer(const std::string& name) {
    for (const gamedata::Producer& p : gamedata::Producers())
        if (p.name == name) return p;
    ADD_FAILURE() << "no " << name << " producer registered";
    return {};
}

// One empty folder per test and process under the build folder: CTest runs the tests side by
// side, and two runs may share a build folder.
inline std::filesystem::path FreshScratchFolder(const std::string& area) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(CALDERYN_BUILD_DIR) / area /
                                (std::string(test->test_suite_name()) + "_" + test->name() + "_" +
                                 std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class ProducerFolder : public ::testing::Test {
  protected:
    explicit ProducerFolder(std::string producer) : name_(std::move(producer)) {}

    void SetUp() override {
        dir_ = FreshScratchFolder("test-" + name_);
        producer_ = FindProducer(name_);
        ASSERT_TRUE(producer_.write);
        producer_.write(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::vector<std::string> Check() {
        gamedata::CheckReport report;
        producer_.check(dir_, report);
        return report.Failures();
    }

    std::filesystem::path dir_;
    gamedata::Producer producer_;

  private:
    std::string name_;
};
