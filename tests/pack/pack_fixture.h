#pragma once
// Runs the real screenshow-pack binary in a scratch folder of its own.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace ss::test {

struct RunResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

class PackTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `tool` (screenshow-pack from the build by default) with args, in the scratch folder.
    RunResult Run(const std::vector<std::string>& args, const std::filesystem::path& tool = PackBinary()) const;
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    std::filesystem::path WriteJson(const std::string& name, const nlohmann::json& json) const;
    std::string Read(const std::string& name) const;
    nlohmann::json InspectJson(const std::string& package) const;

    static std::filesystem::path PackBinary();

    std::filesystem::path dir_;
};

// Bytes that differ per name and compress well enough to tell packed from stored data.
std::string SampleBytes(const std::string& seed, size_t size);

}  // namespace ss::test
