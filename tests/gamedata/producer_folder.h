// A scratch game folder written by one producer, which each test then breaks in its own way.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/registry.h"
#include "support/scratch_folder.h"

inline gamedata::Producer FindProducer(const std::string& name) {
    for (const gamedata::Producer& p : gamedata::Producers())
        if (p.name == name) return p;
    ADD_FAILURE() << "no " << name << " producer registered";
    return {};
}

class ProducerFolder : public ::testing::Test {
  protected:
    explicit ProducerFolder(std::string producer) : name_(std::move(producer)) {}

    void SetUp() override {
        producer_ = FindProducer(name_);
        ASSERT_TRUE(producer_.write);
        producer_.write(dir_);
    }

    std::vector<std::string> Check() {
        gamedata::CheckReport report;
        producer_.check(dir_, report);
        return report.Failures();
    }

    ScratchFolder scratch_;
    std::filesystem::path dir_ = scratch_.Root();
    gamedata::Producer producer_;

  private:
    std::string name_;
};
