/*
 * Checks an in-memory and an on-disk implementation of one file-system interface, together with
 * the path helpers and the safe write built on top. Behaviour both must share is driven through
 * the FileSystem base, so the same calls run against either. Failures surface as IOError, whose
 * text is inspected to see that the right path is named. The in-memory tests inject a failure at a
 * chosen operation and count calls, while the on-disk tests each work in a temporary directory of
 * their own.
 */
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "platform/io/SystemClock.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"
#include "platform/io/safe_write.hpp"
#include "platform/io/ticks.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using platform::FileOp;
using platform::IOError;
using platform::MemoryFileSystem;
using platform::RealFileSystem;
using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The two contents differ in length as well as in bytes. Writing "old" over "new!" without
// truncating would leave "old!", which an equality check catches.
const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', '!'};

// Runs the action and hands back the text of the IOError it throws. An exception of another type
// is not caught, so it fails the calling test instead of passing for the expected error.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const IOError& error) {
        return error.what();
    }
    // Returning a fixed text lets a HasSubstr check fail with a readable message when nothing was
    // thrown.
    return "(no IOError)";
}

// The recursive delete as both file systems must do it: everything below `root` goes, a
// sibling whose name merely starts with the same text stays, a missing directory is fine and
// a file is refused.
void CheckDeleteDirectory(platform::FileSystem& fs, const std::string& root) {
    // The root itself is not created beforehand, so this call must also create the missing
    // parents.
    fs.CreateDirectory(root + "/a/b");
    // No file is ever put here, so this directory exists only because it was created explicitly.
    fs.CreateDirectory(root + "/empty");
    // With root "/data/root" this is "/data/rootx": a delete that compares bare text prefixes,
    // without the separator, would take it too.
    fs.CreateDirectory(root + "x");
    fs.WriteAll(root + "/f.dat", kOld);
    fs.WriteAll(root + "/a/g.dat", kOld);
    fs.WriteAll(root + "/a/b/h.dat", kNew);
    fs.WriteAll(root + "x/k.dat", kNew);

    // The refusal must come before any removal, hence the check that the file is still there.
    EXPECT_THROW(fs.DeleteDirectory(root + "/f.dat"), IOError);
    EXPECT_TRUE(fs.Exists(root + "/f.dat"));

    fs.DeleteDirectory(root);
    EXPECT_FALSE(fs.DirectoryExists(root));
    EXPECT_FALSE(fs.DirectoryExists(root + "/a/b"));
    EXPECT_FALSE(fs.DirectoryExists(root + "/empty"));
    EXPECT_FALSE(fs.Exists(root + "/a/b/h.dat"));
    EXPECT_FALSE(fs.Exists(root + "/f.dat"));
    EXPECT_TRUE(fs.DirectoryExists(root + "x"));
    EXPECT_EQ(fs.ReadAll(root + "x/k.dat"), kNew);

    EXPECT_NO_THROW(fs.DeleteDirectory(root));
}

}  // namespace

TEST(PathsTest, JoinAndDirectoryName) {
    // A separator is added only where the base lacks one. An empty base leaves the name relative,
    // and an absolute second part replaces the base altogether.
    EXPECT_EQ(platform::JoinPath("/data", "player.dat"), "/data/player.dat");
    EXPECT_EQ(platform::JoinPath("/data/", "player.dat"), "/data/player.dat");
    EXPECT_EQ(platform::JoinPath("", "player.dat"), "player.dat");
    EXPECT_EQ(platform::JoinPath("/data", "/abs/x"), "/abs/x");
    EXPECT_EQ(platform::DirectoryName("/data/player.dat"), "/data");
    // A file directly under the root yields "/" and a bare name yields ".", so the result still
    // names a directory in both cases.
    EXPECT_EQ(platform::DirectoryName("/player.dat"), "/");
    EXPECT_EQ(platform::DirectoryName("player.dat"), ".");
}

TEST(MemoryFileSystemTest, KeepsTheDiskContract) {
    MemoryFileSystem fs;
    fs.WriteAll("a", kOld);
    fs.WriteAll("b", kNew);

    // The quoted name must be the target, since that is the path that blocks the rename.
    EXPECT_THAT(MessageOf([&] { fs.Rename("a", "b"); }), HasSubstr("'b'"));
    EXPECT_THROW(fs.Copy("a", "b"), IOError);
    // Neither refused call may have touched the source or the target.
    EXPECT_EQ(fs.ReadAll("a"), kOld);
    EXPECT_EQ(fs.ReadAll("b"), kNew);

    EXPECT_THAT(MessageOf([&] { fs.ReadAll("missing"); }), HasSubstr("'missing'"));
    EXPECT_THROW(fs.Rename("missing", "c"), IOError);
    // Deleting what is already gone is not an error, unlike reading or renaming it.
    EXPECT_NO_THROW(fs.Delete("missing"));

    // Replace is the counterpart of Rename that accepts an existing target: the source name
    // disappears and its content takes over.
    fs.Replace("a", "b");
    EXPECT_FALSE(fs.Exists("a"));
    EXPECT_EQ(fs.ReadAll("b"), kOld);
}

TEST(MemoryFileSystemTest, CreationTimesComeFromItsClockAndSurviveARename) {
    MemoryFileSystem fs;
    // The clock moves by exactly one second, so exact equality works: "a" is born at start, keeps
    // that time through the rewrite and the rename to "b", and the copy "c" is born at start plus
    // one second.
    const std::int64_t start = fs.Clock().UtcNowTicks();
    fs.WriteAll("a", kOld);
    fs.Clock().Advance(platform::Ticks::PerSecond);
    fs.WriteAll("a", kNew);  // truncating keeps the file's birth
    fs.Rename("a", "b");
    fs.Copy("b", "c");
    EXPECT_EQ(fs.CreationTimeUtc("b"), start);
    EXPECT_EQ(fs.CreationTimeUtc("c"), start + platform::Ticks::PerSecond);
}

TEST(MemoryFileSystemTest, FailsAtTheNthCallOfAnOperationOnce) {
    MemoryFileSystem fs;
    // Only the second write throws, and the third succeeds again. The failed call still counts,
    // which makes three calls for two files.
    fs.FailOn(FileOp::WriteAll, 2);
    fs.WriteAll("a", kOld);
    EXPECT_THROW(fs.WriteAll("b", kOld), IOError);
    fs.WriteAll("c", kOld);
    EXPECT_THAT(fs.Files(), ElementsAre("a", "c"));
    EXPECT_EQ(fs.Calls(FileOp::WriteAll), 3);
}

TEST(MemoryFileSystemTest, DirectoriesExistOnceCreatedOrHoldingAFile) {
    MemoryFileSystem fs;
    EXPECT_FALSE(fs.DirectoryExists("/data"));
    // Creating "/data/saves" must make "/data" exist as well.
    fs.CreateDirectory("/data/saves");
    EXPECT_TRUE(fs.DirectoryExists("/data"));
    EXPECT_TRUE(fs.DirectoryExists("/data/saves"));
    // Writing a file is enough to make its directory exist, without CreateDirectory. "/oth" is a
    // mere text prefix and must not count, and Exists answers for files only.
    fs.WriteAll("/other/x.dat", kOld);
    EXPECT_TRUE(fs.DirectoryExists("/other"));
    EXPECT_FALSE(fs.DirectoryExists("/oth"));
    EXPECT_FALSE(fs.Exists("/other"));
}

TEST(MemoryFileSystemTest, DeletesADirectoryWithEverythingBelowIt) {
    MemoryFileSystem fs;
    CheckDeleteDirectory(fs, "/data/root");
    // The helper has already called DeleteDirectory several times, yet the very next call must
    // fail, so the failure is counted from FailOn. The directory used here is the sibling the
    // helper leaves behind.
    fs.FailOn(FileOp::DeleteDirectory);
    EXPECT_THROW(fs.DeleteDirectory("/data/rootx"), IOError);
    EXPECT_TRUE(fs.Exists("/data/rootx/k.dat"));
}

TEST(SafeWriteFileTest, ReplacesTheFileAndLeavesNoTemporary) {
    MemoryFileSystem fs;
    platform::SafeWriteFile(fs, "/data/player.dat", kOld);
    // The second call meets an existing target, so the last step has to overwrite where Rename
    // would refuse.
    platform::SafeWriteFile(fs, "/data/player.dat", kNew);
    EXPECT_THAT(fs.Files(), ElementsAre("/data/player.dat"));
    EXPECT_EQ(fs.ReadAll("/data/player.dat"), kNew);
    // Each write flushes the file once and its directory once, so that both the bytes and the new
    // name reach the disk.
    EXPECT_EQ(fs.Calls(FileOp::FlushFile), 2);
    EXPECT_EQ(fs.Calls(FileOp::FlushDirectory), 2);
}

// A failure at each step of the write leaves the old content or, once the rename is done,
// the new one; never a missing or torn file.
TEST(SafeWriteFileTest, AFailureAtAnyStepNeverLosesTheOldFile) {
    struct Case {
        FileOp step;
        const Bytes* expected;
    };
    // The rows follow the order of the steps. Up to and including a failed Replace the new bytes
    // are only in the temporary file, so the path still reads "old"; a failed FlushDirectory comes
    // after the swap and reads "new!".
    const Case cases[] = {
        {FileOp::WriteAll, &kOld},
        {FileOp::FlushFile, &kOld},
        {FileOp::Replace, &kOld},
        {FileOp::FlushDirectory, &kNew},
    };
    const std::string path = "/data/session.dat";
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        MemoryFileSystem fs;
        // The old content goes in before FailOn, otherwise the WriteAll case would fail in this
        // setup line. A fresh file system per case keeps leftovers from reaching the next one.
        fs.WriteAll(path, kOld);
        fs.FailOn(c.step);
        // Whichever step fails, the error must name the target the caller asked for, even when the
        // step worked on the temporary file.
        EXPECT_THAT(MessageOf([&] { platform::SafeWriteFile(fs, path, kNew); }), HasSubstr("'" + path + "'"));
        // ASSERT ends the test here, because reading a missing file would throw.
        ASSERT_TRUE(fs.Exists(path));
        EXPECT_EQ(fs.ReadAll(path), *c.expected);
        // The next write goes through whatever the failure left behind.
        platform::SafeWriteFile(fs, path, kNew);
        EXPECT_EQ(fs.ReadAll(path), kNew);
        // The injected failure fires once, so the retry succeeds, and it must also use up any
        // temporary file left by the failed attempt.
        EXPECT_THAT(fs.Files(), ElementsAre(path));
    }
}

TEST(SafeWriteFileTest, AFailedFirstWriteCreatesNothing) {
    // FlushDirectory is left out on purpose: it runs after the swap, so a first write that fails
    // there does leave the new file in place.
    for (const FileOp step : {FileOp::WriteAll, FileOp::FlushFile, FileOp::Replace}) {
        MemoryFileSystem fs;
        fs.FailOn(step);
        EXPECT_THROW(platform::SafeWriteFile(fs, "quests.dat", kNew), IOError);
        EXPECT_FALSE(fs.Exists("quests.dat"));
    }
}

// Gives each test a new directory under the system's temporary path and removes it with its
// contents afterwards.
class RealFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string. Only
        // after it succeeds is the name stored in dir, so TearDown never gets the raw pattern.
        std::string pattern = (std::filesystem::temp_directory_path() / "regime-fs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string At(const std::string& name) const { return platform::JoinPath(dir, name); }

    RealFileSystem fs;
    std::string dir;
};

TEST_F(RealFileSystemTest, RenameRefusesAnExistingTarget) {
    fs.WriteAll(At("a.dat"), kOld);
    fs.WriteAll(At("b.dat"), kNew);
    // The POSIX rename call silently overwrites its target, so the refusal has to come from
    // RealFileSystem.
    EXPECT_THAT(MessageOf([&] { fs.Rename(At("a.dat"), At("b.dat")); }), HasSubstr(At("b.dat")));
    EXPECT_EQ(fs.ReadAll(At("a.dat")), kOld);
    EXPECT_EQ(fs.ReadAll(At("b.dat")), kNew);

    fs.Rename(At("a.dat"), At("c.dat"));
    EXPECT_FALSE(fs.Exists(At("a.dat")));
    EXPECT_EQ(fs.ReadAll(At("c.dat")), kOld);
}

// The same calls on both file systems: an append creates a missing file and adds to an
// existing one, and the size follows.
TEST_F(RealFileSystemTest, AppendAddsToTheEndAndSizeFollowsOnBothFileSystems) {
    MemoryFileSystem memory;
    // The casts give both pointers one type, without which the braced list could not be deduced.
    // The shared path causes no clash, as the in-memory files are not on disk.
    for (platform::FileSystem* files : {static_cast<platform::FileSystem*>(&fs), static_cast<platform::FileSystem*>(&memory)}) {
        const std::string file = At("log.jsonl");
        files->Append(file, kOld);
        EXPECT_EQ(files->Size(file), kOld.size());
        files->Append(file, kNew);
        Bytes both = kOld;
        both.insert(both.end(), kNew.begin(), kNew.end());
        EXPECT_EQ(files->ReadAll(file), both);
        EXPECT_EQ(files->Size(file), both.size());
        EXPECT_THROW(files->Size(At("none")), IOError);
    }
    // POSIX reports a size for directories too, so this refusal needs a check of the file type.
    EXPECT_THROW(fs.Size(dir), IOError) << "a directory has no file size";
}

TEST_F(RealFileSystemTest, FilesAndDirectories) {
    const std::string nested = At("x/y/z");
    fs.CreateDirectory(nested);
    // Creating a directory that already exists must succeed.
    fs.CreateDirectory(nested);
    EXPECT_TRUE(fs.DirectoryExists(nested));
    EXPECT_FALSE(fs.Exists(nested));

    const std::string file = platform::JoinPath(nested, "f.dat");
    fs.WriteAll(file, kNew);
    fs.WriteAll(file, kOld);  // truncates
    EXPECT_TRUE(fs.Exists(file));
    EXPECT_FALSE(fs.DirectoryExists(file));
    EXPECT_EQ(fs.ReadAll(file), kOld);
    // A plain file in the middle of the path cannot act as a directory.
    EXPECT_THROW(fs.CreateDirectory(platform::JoinPath(file, "under")), IOError);

    fs.Copy(file, At("copy.dat"));
    EXPECT_EQ(fs.ReadAll(At("copy.dat")), kOld);
    EXPECT_THROW(fs.Copy(file, At("copy.dat")), IOError);

    fs.Delete(file);
    EXPECT_FALSE(fs.Exists(file));
    EXPECT_NO_THROW(fs.Delete(file));
    EXPECT_THAT(MessageOf([&] { fs.ReadAll(file); }), HasSubstr(file));
    // On POSIX a directory can be opened for reading and only the read itself fails, so an error
    // at either point must become an IOError.
    EXPECT_THROW(fs.ReadAll(nested), IOError);
    EXPECT_THROW(fs.FlushFile(file), IOError);
}

TEST_F(RealFileSystemTest, DeletesADirectoryWithEverythingBelowIt) {
    CheckDeleteDirectory(fs, At("root"));

    // A link inside the deleted tree goes; what it points to stays.
    fs.CreateDirectory(At("outside"));
    fs.WriteAll(At("outside/keep.dat"), kOld);
    fs.CreateDirectory(At("tree"));
    std::filesystem::create_directory_symlink(At("outside"), At("tree/link"));
    fs.DeleteDirectory(At("tree"));
    EXPECT_FALSE(fs.DirectoryExists(At("tree")));
    EXPECT_EQ(fs.ReadAll(At("outside/keep.dat")), kOld);
}

TEST_F(RealFileSystemTest, CreationTimeIsNearNowInUtc) {
    fs.WriteAll(At("a.dat"), kOld);
    const std::int64_t now = platform::SystemClock().UtcNowTicks();
    // Tick counts near 6.4e17 lie beyond the exact range of double, but the rounding is at most 64
    // ticks, nothing against the tolerance of one hour.
    EXPECT_NEAR(static_cast<double>(fs.CreationTimeUtc(At("a.dat"))), static_cast<double>(now),
                static_cast<double>(platform::Ticks::PerHour));
    EXPECT_THROW(fs.CreationTimeUtc(At("missing")), IOError);
}

TEST_F(RealFileSystemTest, SafeWriteReplacesOnDisk) {
    const std::string path = At("player.dat");
    platform::SafeWriteFile(fs, path, kOld);
    platform::SafeWriteFile(fs, path, kNew);
    EXPECT_EQ(fs.ReadAll(path), kNew);
    EXPECT_FALSE(fs.Exists(platform::SafeWriteTempPath(path)));
    // The safe write does not create missing parent directories; it fails instead.
    EXPECT_THROW(platform::SafeWriteFile(fs, At("no/such/dir.dat"), kNew), IOError);
}
