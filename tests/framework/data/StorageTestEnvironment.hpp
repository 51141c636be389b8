/*
 * Supplies the fixture and fakes with which storage tests run in memory. The fixture resets the
 * static storage environment, installs the addresses of its own file system and foundation, and
 * resets it again at the end, so no pointer to a finished test's members stays behind. The fakes
 * answer with plain fields that a test may change, or record the calls they receive.
 */
#pragma once

// What the storage tests share: a memory file system and a fake foundation installed into
// the storage environment, with the late-pause event raised by hand.

#include "framework/data/IFrameworkSoundMutes.hpp"
#include "framework/data/IStorageFoundation.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/MemoryFileSystem.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace storage_test {

class FakeFoundation final : public Ostra::IO::IStorageFoundation {
public:
    std::string internalPath = "/data";
    std::string externalPath = "/sdcard";
    std::vector<std::function<void()>> latePause;

    std::string InternalStoragePath() override { return internalPath; }
    std::string ExternalStoragePath() override { return externalPath; }
    void AddLatePauseHandler(std::function<void()> handler) override { latePause.push_back(std::move(handler)); }
    void RaiseLatePause() {
        // Handlers run in the order they were added. One that adds another during the loop would
        // invalidate the iteration, since push_back may move the vector's storage.
        for (const auto& handler : latePause) {
            handler();
        }
    }
};

class FakeSoundMutes final : public Ostra::IO::IFrameworkSoundMutes {
public:
    std::vector<std::string> calls;
    void SetMuteMusic(bool mute) override { calls.push_back(mute ? "music muted" : "music on"); }
    void SetMuteSfx(bool mute) override { calls.push_back(mute ? "sfx muted" : "sfx on"); }
};

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ostra::IO::StorageEnvironment::Reset();
        Ostra::IO::StorageEnvironment::SetFileSystem(&fs);
        Ostra::IO::StorageEnvironment::InstallFoundation(&foundation);
    }
    // A subclass that overrides this must still call it.
    void TearDown() override { Ostra::IO::StorageEnvironment::Reset(); }

    std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    std::string Text(const std::string& path) {
        const auto bytes = fs.ReadAll(path);
        return {bytes.begin(), bytes.end()};
    }

    platform::MemoryFileSystem fs;
    FakeFoundation foundation;
    platform::LogCapture log;
};

}  // namespace storage_test
