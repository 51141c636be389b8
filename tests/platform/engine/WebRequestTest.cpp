#include "platform/engine/WebRequest.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace platform {
namespace {

// Polls as a routine would, frame after frame, for at most ten seconds.
bool AwaitDone(WebRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.isDone()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class FileUrlTest : public ::testing::Test {
protected:
    FileUrlTest() : folder(std::filesystem::temp_directory_path() / ("regime-web-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
    }
    ~FileUrlTest() override { std::filesystem::remove_all(folder); }

    std::string Url(const std::string& name, const std::string& body) {
        std::ofstream(folder / name, std::ios::binary) << body;
        return "file://" + (folder / name).string();
    }

    std::filesystem::path folder;
};

TEST_F(FileUrlTest, TheCurlTransportReadsAFileBody) {
    auto request = WebRequest::Get(Url("hello.txt", "Hello, web"));
    EXPECT_FALSE(request->isDone()) << "not sent yet";
    request->SendWebRequest();
    ASSERT_TRUE(AwaitDone(*request));
    EXPECT_EQ(request->Text(), "Hello, web");
    EXPECT_EQ(request->Error(), "");
}

TEST_F(FileUrlTest, AnEmptyBodyAndAMissingFileBothGiveEmptyText) {
    auto empty = WebRequest::Get(Url("empty.txt", ""));
    auto missing = WebRequest::Get("file://" + (folder / "none.txt").string());
    empty->SendWebRequest();
    missing->SendWebRequest();
    ASSERT_TRUE(AwaitDone(*empty));
    ASSERT_TRUE(AwaitDone(*missing));
    EXPECT_EQ(empty->Text(), "");
    EXPECT_EQ(empty->Error(), "");
    EXPECT_EQ(missing->Text(), "");
    EXPECT_NE(missing->Error(), "");
}

TEST(WebRequestTest, OtherSchemesAreRefused) {
    auto request = WebRequest::Get("ftp://127.0.0.1/file");
    request->SendWebRequest();
    ASSERT_TRUE(AwaitDone(*request));
    EXPECT_NE(request->Error(), "");
}

// Answers from a table, off the main thread, after the main thread lets it go.
class FakeBackend final : public WebBackend {
public:
    WebResponse Get(const std::string& url, std::stop_token stop) override {
        while (!released && !stop.stop_requested()) {
            std::this_thread::yield();
        }
        if (url == "throw") {
            throw std::runtime_error("transport broke");
        }
        return {"body of " + url, {}};
    }
    std::atomic<bool> released = false;
};

class FakeBackendTest : public ::testing::Test {
protected:
    FakeBackendTest() { WebBackend::SetCurrent(&backend); }
    ~FakeBackendTest() override { WebBackend::SetCurrent(nullptr); }
    FakeBackend backend;
};

TEST_F(FakeBackendTest, TheRequestIsNotDoneUntilItsTransportAnswers) {
    auto request = WebRequest::Get("a");
    request->SendWebRequest();
    request->SendWebRequest();
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->Text(), "");
    backend.released = true;
    ASSERT_TRUE(AwaitDone(*request));
    EXPECT_EQ(request->Text(), "body of a");
}

TEST_F(FakeBackendTest, ATransportThatThrowsFailsTheRequest) {
    backend.released = true;
    auto request = WebRequest::Get("throw");
    request->SendWebRequest();
    ASSERT_TRUE(AwaitDone(*request));
    EXPECT_EQ(request->Error(), "transport broke");
}

TEST_F(FakeBackendTest, DroppingARequestUnderWayCancelsIt) {
    auto request = WebRequest::Get("slow");
    request->SendWebRequest();
    request.reset();
    SUCCEED() << "the worker was stopped and joined";
}

}  // namespace
}  // namespace platform
