/*
 * Runs text, image, video, gallery and Instagram sharing, plus batches of assets, against a
 * scripted Java bridge. The fixture starts the framework, and the tests hand out recording
 * callbacks that append to one shared list, so answers can be compared in order of arrival. Some
 * answers come inside the call, while others are posted to the main thread and appear only after a
 * Step. Taking the recorded Java calls also empties the record, so tests take them once to discard
 * earlier calls and again to count new ones.
 */
#include "framework/core/sharing/SharingAssetsBatch.hpp"
#include "framework/core/sharing/SharingImageAsset.hpp"
#include "framework/core/sharing/Sharing_Android.hpp"
#include "framework/core/sharing/Sharing_Dummy.hpp"
#include "platform/io/Log.hpp"
#include "platform/native/JavaClassDefinition.hpp"
#include "platform/native/JavaProxy.hpp"
#include "platform/render/Texture.hpp"
#include "tests/framework/core/native/NativeServicesFixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

// ShowDialog also accepts a std::string in this position, and a bare nullptr could convert to
// either type. The typed constant selects the texture overload.
const platform::Texture* const NoTexture = nullptr;

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class SharingTest : public NativeServicesFixture {
protected:
    SharingTest() { StartFramework(); }

    // Results in the order they arrived.
    SharingResultDelegate Record() {
        // The callback captures the fixture, so it must not run after the test ends. Callbacks
        // from several shares append to the same list, which lets one comparison check both the
        // number and the order of answers.
        return [this](SharingResult result) { results.push_back(result); };
    }

    // A ShareDialog whose callbacks answer `result` later on the main thread.
    static void AnswerSharesWith(SharingResult result) {
        // Builds a handler for a Java method whose callback proxy sits at the given argument
        // position. The two dialog methods differ in that position, 3 for image data and 4 for a
        // file path.
        auto answerThrough = [result](std::size_t callbackIndex) {
            return [result, callbackIndex](const std::vector<platform::JavaValue>& arguments) {
                // The proxy is copied into the posted task because the argument list belongs to
                // the call, which has returned by the time the task runs. Posting also keeps the
                // answer from arriving inside the share call.
                platform::JavaBridge::Instance().MainThread()->Post([proxy = arguments.at(callbackIndex).AsProxy(), result] {
                    proxy->Invoke("onComplete", {platform::JavaValue(static_cast<std::int32_t>(result))});
                });
                return platform::JavaValue();
            };
        };
        // Call this before the share it should answer, since the handlers apply to calls made
        // after they are registered.
        platform::JavaBridge::Instance().RegisterClass(
            platform::JavaClassDefinition("org.ostra.foundation.dialogs.ShareDialog")
                .Method("shareTextAndImageData", answerThrough(3))
                .Method("shareTextAndFileAtPath", answerThrough(4)));
    }

    std::vector<SharingResult> results;
};

TEST_F(SharingTest, NothingToShareCallsNothingAndNeverAnswers) {
    Sharing::ShowDialog("", NoTexture, ShareDialogOptions::None, Record());
    Sharing::ShowDialog("", std::string(), ShareDialogOptions::None, Record());
    // The two steps give a postponed answer time to arrive, so the empty list shows that the
    // callback is dropped and not merely late.
    Step(2);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(results.empty());
}

TEST_F(SharingTest, ATextShareLandsInTheSharedFolderAndIsAnsweredOkOnTheNextFrame) {
    Sharing::ShowDialog("Turn 12", NoTexture, ShareDialogOptions::None, Record());
    EXPECT_TRUE(results.empty()) << "never inside the call";
    // The answer is posted, so without this step the list would still be empty.
    Step();
    EXPECT_EQ(results, std::vector<SharingResult>{SharingResult::Ok});
    EXPECT_EQ(Text(fileSystem.ReadAll("/data/regime/Shared/share-1.txt")), "Turn 12");
    EXPECT_FALSE(fileSystem.Exists("/data/regime/Shared/share-1.png"));
}

TEST_F(SharingTest, TheImageShareAnswersWhatJavaAnswered) {
    AnswerSharesWith(SharingResult::Cancelled);
    // The image goes out as bytes and the video as a path, so together they cover both scripted
    // methods. One Step then delivers both answers.
    auto image = std::make_shared<SharingImageAsset>(std::vector<std::uint8_t>{1, 2}, "Regime");
    image->Share(Record());
    Sharing::CreateSharingVideo("/data/regime/clip.mp4", "Regime")->Share(Record());
    Step();
    EXPECT_EQ(results, (std::vector<SharingResult>{SharingResult::Cancelled, SharingResult::Cancelled}));
}

TEST_F(SharingTest, ContentTypesComeFromTheExactExtension) {
    struct Case {
        const char* path;
        const char* type;
        const char* logged;
    };
    for (const Case& c : {Case{"notes.txt", "text/plain", nullptr}, Case{"a/shot.png", "image/png", nullptr},
                          Case{"shot.jpg", "image/jpeg", nullptr}, Case{"shot.jpeg", "image/jpeg", nullptr},
                          Case{"clip.avi", "video/mp4", nullptr}, Case{"clip.mp4", "video/mp4", nullptr},
                          Case{"clip.MP4", "*/*", "'.MP4'"}, Case{"archive.tar.gz", "*/*", "'.gz'"},
                          Case{"dir.v2/README", "*/*", "''"}, Case{"", "*/*", "''"}}) {
        // A new capture for each case keeps the log lines of earlier paths out of this check.
        platform::LogCapture log;
        EXPECT_EQ(Sharing_Android::GetDataType(c.path), c.type) << c.path;
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(platform::LogLevel::Info, std::string("Failed to determine MIME type associated with ") +
                                                                   c.logged + " file extension."))
                << c.path;
        } else {
            // A recognised extension must log nothing at all, not merely lack the failure message.
            EXPECT_TRUE(log.Entries().empty()) << c.path;
        }
    }
}

TEST_F(SharingTest, AGalleryImageLandsUnderItsAlbumAndASecondSaveCallsNothing) {
    // The slash, the colon and both dots each become an underscore while the spaces stay, so
    // "My/Album: .." turns into the single folder "My_Album_ __" and cannot climb or nest.
    auto image = std::make_shared<SharingImageAsset>(std::vector<std::uint8_t>{'P', 'N', 'G'}, "My/Album: ..");
    image->SaveToGallery(Record());
    Step();
    EXPECT_EQ(results, std::vector<SharingResult>{SharingResult::Ok});
    const std::string saved = "/data/regime/Gallery/My_Album_ __/image-1.png";
    EXPECT_EQ(Text(fileSystem.ReadAll(saved)), "PNG");
    EXPECT_EQ(image->GalleryUri(), std::optional<std::string>("file://" + saved));
    // Discards the calls of the first save, so that the check at the end sees only those of the
    // second.
    TakeCalls();

    image->SaveToGallery(Record());
    // No Step comes before this check: an asset that is already saved answers inside the call.
    EXPECT_EQ(results.back(), SharingResult::Ok);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(SharingTest, AFailedGallerySaveKeepsTheAssetUnsaved) {
    auto video = Sharing::CreateSharingVideo("/data/regime/missing.mp4", "Regime");
    platform::LogCapture log;
    video->SaveToGallery(Record());
    Step();
    EXPECT_EQ(results, std::vector<SharingResult>{SharingResult::Failed});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Desktop share dialog: cannot save to the gallery"));
    // Drops the call made by the failed attempt. The one call counted next therefore belongs to
    // the retry, whose answer is not awaited here.
    TakeCalls();
    video->SaveToGallery(Record());
    EXPECT_EQ(TakeCalls().size(), 1u) << "not saved, so saved again";
}

TEST_F(SharingTest, InstagramIsMissingOnTheDesktopAndItsStorePageOpensWhenAsked) {
    // The {0} is replaced by the package id of Instagram when the store page is opened.
    profile->StoreLinks.AppLink = "market://details?id={0}";
    std::vector<std::string> opened;
    engine->Application().SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    auto image = Sharing::CreateSharingImage(NoTexture, "Regime");
    image->ShareToInstagram(Record());
    EXPECT_TRUE(opened.empty());
    // The flag only adds the opening of the store page. The share itself still answers Failed, as
    // it did without the flag, and both answers arrive inside their calls.
    image->ShareToInstagram(true, Record());
    EXPECT_EQ(results, (std::vector<SharingResult>{SharingResult::Failed, SharingResult::Failed}));
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.instagram.android"});
}

TEST_F(SharingTest, TheGalleryPermissionRequestWarnsAndAnswersDeniedWithOrWithoutACallback) {
    platform::LogCapture log;
    std::vector<GalleryPermissionStatus> answers;
    Sharing::RequestPermissionToGallery([&](GalleryPermissionStatus status) { answers.push_back(status); });
    EXPECT_NO_THROW(Sharing::RequestPermissionToGallery(nullptr));
    EXPECT_EQ(answers, std::vector<GalleryPermissionStatus>{GalleryPermissionStatus::Denied});
    // Both requests warn, but only the first had a callback, hence two warnings and one answer.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "TODO Ostra Sharing Android - RequestPermissionToGalleryImpl not implemented"));
    EXPECT_TRUE(Sharing::HasPermissionToGallery());
}

TEST_F(SharingTest, ATextureThatCannotBeEncodedIsLoggedAndTheTextSharedAlone) {
    // No backend has installed a PNG encoder in this test.
    const platform::Texture screenshot(4, 4);
    platform::LogCapture log;
    Sharing::ShowDialog("Turn 3", &screenshot, ShareDialogOptions::None, nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "No PNG encoder is installed"));
    // CallLog leaves the recorded calls in place, unlike TakeCalls. The count therefore stays at 1
    // after the second dialog only if that dialog made no call.
    const std::vector<platform::JavaCall> calls = platform::JavaBridge::Instance().CallLog();
    ASSERT_EQ(calls.size(), 1u);
    // Encoding gave no bytes, so null is passed in the image's place and the call still goes out
    // for the sake of the text.
    EXPECT_TRUE(calls[0].arguments.at(2).IsNull());
    Sharing::ShowDialog("", &screenshot, ShareDialogOptions::None, nullptr);
    EXPECT_EQ(platform::JavaBridge::Instance().CallLog().size(), 1u) << "no bytes and no text: nothing";
}

TEST_F(SharingTest, TheDummyAnswersNotSupportedOnlyToGivenCallbacks) {
    Sharing_Dummy dummy;
    EXPECT_FALSE(dummy.SupportedImpl());
    dummy.ShowDialogImpl("text", Sharing::Bytes{1}, ShareDialogOptions::None, Record());
    dummy.ShowDialogImpl("text", std::string("a.png"), ShareDialogOptions::None, nullptr);
    const std::shared_ptr<ISharingAsset> asset = dummy.CreateSharingImageImpl({}, "Regime");
    asset->SetCaption("Caption");
    asset->Share(Record());
    asset->SaveToGallery(Record());
    asset->ShareToInstagram(true, Record());
    EXPECT_EQ(asset->Caption(), "Caption");
    // The four answers come from the first dialog, Share, SaveToGallery and ShareToInstagram. The
    // dialog with a null callback adds none, and no Step is needed because all of them answer at
    // once.
    EXPECT_EQ(results, std::vector<SharingResult>(4, SharingResult::NotSupported));
    std::vector<GalleryPermissionStatus> answers;
    dummy.RequestPermissionToGalleryImpl([&](GalleryPermissionStatus status) { answers.push_back(status); });
    EXPECT_EQ(answers, std::vector<GalleryPermissionStatus>{GalleryPermissionStatus::Granted});
    EXPECT_TRUE(dummy.HasPermissionToGalleryImpl());
    EXPECT_TRUE(TakeCalls().empty());
}

// An asset whose gallery saves answer scripted results, at once or when released.
class ScriptedAsset : public SharingAsset {
public:
    explicit ScriptedAsset(SharingResult result, bool deferred = false) : _result(result), _deferred(deferred) {}

    // Without deferral the callback runs before this method returns, so a batch moves on to its
    // next asset from inside this call. With deferral a single callback is kept, and another save
    // before Release would replace it.
    void SaveToGallery(SharingResultDelegate callback) override {
        ++saves;
        if (_deferred) {
            pending = std::move(callback);
        } else {
            callback(_result);
        }
    }
    // The slot is emptied before the callback runs, so a callback that starts another save on this
    // asset can store its own without losing it. There must be a pending save when this is called.
    void Release() { std::exchange(pending, nullptr)(_result); }

    int saves = 0;
    SharingResultDelegate pending;

private:
    SharingResult _result;
    bool _deferred;
};

TEST_F(SharingTest, ABatchStopsAtTheFirstAnswerThatIsNotOk) {
    auto first = std::make_shared<ScriptedAsset>(SharingResult::Ok);
    auto second = std::make_shared<ScriptedAsset>(SharingResult::Cancelled);
    auto third = std::make_shared<ScriptedAsset>(SharingResult::Ok);
    // The null entry is skipped and does not end the batch: the second asset is still reached, and
    // its Cancelled becomes the answer of the whole batch. The third is never asked to save.
    auto batch = std::make_shared<SharingAssetsBatch>(std::vector<std::shared_ptr<ISharingAsset>>{first, nullptr, second, third});
    batch->SaveToGallery(Record());
    EXPECT_EQ(results, std::vector<SharingResult>{SharingResult::Cancelled});
    EXPECT_EQ(first->saves + second->saves, 2);
    EXPECT_EQ(third->saves, 0);

    results.clear();
    // With the cancelling asset left out, the batch runs to its end and gives one Ok, not one per
    // asset.
    auto done = std::make_shared<SharingAssetsBatch>(std::vector<std::shared_ptr<ISharingAsset>>{first, nullptr, third});
    done->SaveToGallery(Record());
    EXPECT_EQ(results, std::vector<SharingResult>{SharingResult::Ok});
}

TEST_F(SharingTest, BatchesWithNothingToSaveAnswerEmptyRequest) {
    using Assets = std::vector<std::shared_ptr<ISharingAsset>>;
    std::make_shared<SharingAssetsBatch>(Assets{})->SaveToGallery(Record());
    // A batch holding only null entries counts as empty. The null callback on the next line is
    // tolerated, so three saves give two answers.
    std::make_shared<SharingAssetsBatch>(Assets{nullptr, nullptr})->SaveToGallery(Record());
    std::make_shared<SharingAssetsBatch>(Assets{nullptr})->SaveToGallery(nullptr);
    EXPECT_EQ(results, std::vector<SharingResult>(2, SharingResult::EmptyRequest));
}

TEST_F(SharingTest, ASecondSaveWhileOneRunsIsRefusedAndTheRunningOneGoesOn) {
    auto slow = std::make_shared<ScriptedAsset>(SharingResult::Ok, true);
    auto batch = std::make_shared<SharingAssetsBatch>(std::vector<std::shared_ptr<ISharingAsset>>{slow});
    // The running save gets its own list, so the refusal of the second save can be told apart from
    // the answer to the first.
    std::vector<SharingResult> firstAnswers;
    batch->SaveToGallery([&](SharingResult result) { firstAnswers.push_back(result); });
    batch->SaveToGallery(Record());
    // The refusal is immediate and goes to the second caller only. The callback of the first save
    // stays in place and is answered once the asset is released.
    EXPECT_EQ(results, std::vector<SharingResult>{SharingResult::Failed});
    slow->Release();
    EXPECT_EQ(firstAnswers, std::vector<SharingResult>{SharingResult::Ok});
    // Done, so it may run again.
    batch->SaveToGallery(Record());
    slow->Release();
    EXPECT_EQ(results, (std::vector<SharingResult>{SharingResult::Failed, SharingResult::Ok}));
}

}  // namespace
}  // namespace Ostra::testing
