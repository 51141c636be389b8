/*
 * Checks web requests end to end: sending, polling until done, and reading text or error. One
 * group uses file URLs and a small redirecting server on the loopback to exercise the curl
 * transport; another installs a fake backend whose answer the test holds back, to check the
 * request's own states. Requests are answered on another thread, so tests wait through AwaitDone
 * before they read a final result.
 */
#include "platform/engine/WebRequest.hpp"

#include "platform/engine/CurlWebBackend.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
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
    // The steady clock cannot be set back or forward, so a change of system time neither cuts the
    // wait short nor extends it.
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
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder, which the destructor deletes with its contents.
    FileUrlTest() : folder(std::filesystem::temp_directory_path() / ("regime-web-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
    }
    ~FileUrlTest() override { std::filesystem::remove_all(folder); }

    std::string Url(const std::string& name, const std::string& body) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the URL is handed out. Binary mode keeps the body byte for byte.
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

// Both cases give the same text, so a caller has to look at Error to tell an empty reply from a
// failed one.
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

// The cap is inclusive: 64 bytes pass under a cap of 64 and 65 fail. On failure the part already
// received is dropped instead of being returned cut short.
TEST_F(FileUrlTest, AReplyLongerThanTheCapFailsWithNoText) {
    CurlWebBackend curl(64);
    const WebResponse whole = curl.Get(Url("cap.txt", std::string(64, 'a')), {});
    EXPECT_EQ(whole.error, "");
    EXPECT_EQ(whole.text.size(), 64u);
    const WebResponse longer = curl.Get(Url("longer.txt", std::string(65, 'a')), {});
    EXPECT_EQ(longer.error, "The reply is longer than 64 bytes");
    EXPECT_EQ(longer.text, "");
}

// A one-shot HTTP server on the loopback that answers every request with a redirect.
class RedirectingServer {
public:
    explicit RedirectingServer(std::string location) : _location(std::move(location)) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at 0, so bind lets the system pick a free one and getsockname reads
        // back which it was.
        socklen_t length = sizeof address;
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(_socket, 1) != 0 ||
            ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("no loopback socket");
        }
        _port = ntohs(address.sin_port);
        // Started after listen has succeeded, so a client that connects before the thread reaches
        // accept waits in the queue.
        _thread = std::thread([this] { Serve(); });
    }
    ~RedirectingServer() {
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        // A std::thread that is still joinable when destroyed ends the program, and Serve uses
        // this object's members, so the thread has to finish first.
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/news"; }

private:
    // Handles a single connection and then returns, which lets the thread end.
    void Serve() {
        const int client = ::accept(_socket, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        std::string request;
        char chunk[512];
        // A blank line ends the headers of an HTTP request. The search runs over the collected
        // text because that marker may be split between two reads.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t count = ::recv(client, chunk, sizeof chunk, 0);
            // Zero means that the client closed its side, a negative count an error; the reply is
            // attempted in either case.
            if (count <= 0) {
                break;
            }
            request.append(chunk, static_cast<std::size_t>(count));
        }
        // The empty body and the closing connection are announced in the headers, so the client
        // knows that the reply is complete.
        const std::string reply = "HTTP/1.1 302 Found\r\nLocation: " + _location +
                                  "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    std::string _location;
    int _socket = -1;
    // Kept in host byte order, ready to be printed in the URL.
    int _port = 0;
    std::thread _thread;
};

TEST_F(FileUrlTest, ARedirectNeverLeadsToALocalFile) {
    const std::string secret = Url("secret.txt", "local secret");
    RedirectingServer server(secret);
    CurlWebBackend curl;
    const WebResponse response = curl.Get(server.Url(), {});
    EXPECT_NE(response.error, "");
    // The text is checked as well as the error, so a reply that reported failure but still carried
    // the file's content would be caught.
    EXPECT_EQ(response.text.find("local secret"), std::string::npos);
}

TEST(WebRequestTest, OtherSchemesAreRefused) {
    auto request = WebRequest::Get("ftp://127.0.0.1/file");
    // The refusal arrives through Error once the request is done; sending does not throw.
    request->SendWebRequest();
    ASSERT_TRUE(AwaitDone(*request));
    EXPECT_NE(request->Error(), "");
}

// Answers from a table, off the main thread, after the main thread lets it go.
class FakeBackend final : public WebBackend {
public:
    WebResponse Get(const std::string& url, std::stop_token stop) override {
        // Waits for the test to release it or for the request to be cancelled. Without the stop
        // check, a dropped request would leave this loop spinning, since nothing else sets the
        // flag.
        while (!released && !stop.stop_requested()) {
            std::this_thread::yield();
        }
        if (url == "throw") {
            throw std::runtime_error("transport broke");
        }
        return {"body of " + url, {}};
    }
    // Written by the test's thread and read by the worker, hence atomic.
    std::atomic<bool> released = false;
};

class FakeBackendTest : public ::testing::Test {
protected:
    FakeBackendTest() { WebBackend::SetCurrent(&backend); }
    // Runs before the backend member is destroyed, so the current backend never points at a dead
    // object.
    ~FakeBackendTest() override { WebBackend::SetCurrent(nullptr); }
    FakeBackend backend;
};

TEST_F(FakeBackendTest, TheRequestIsNotDoneUntilItsTransportAnswers) {
    auto request = WebRequest::Get("a");
    request->SendWebRequest();
    // Sending again while the request is under way must leave it pending and still lead to the one
    // answer.
    request->SendWebRequest();
    EXPECT_FALSE(request->isDone());
    // Reading the text early is allowed and gives an empty string.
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
    // The exception's message crosses from the worker to the request as its error, instead of
    // ending the worker's thread unhandled.
    EXPECT_EQ(request->Error(), "transport broke");
}

TEST_F(FakeBackendTest, DroppingARequestUnderWayCancelsIt) {
    auto request = WebRequest::Get("slow");
    request->SendWebRequest();
    // The backend is never released here, so only the stop request can end its loop; if dropping
    // the request did not ask for a stop, the test would hang.
    request.reset();
    SUCCEED() << "the worker was stopped and joined";
}

}  // namespace
}  // namespace platform
