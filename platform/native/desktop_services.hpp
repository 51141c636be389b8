#pragma once

namespace platform {

class JavaBridge;

// The desktop library's stand-ins for the framework's native services, registered in every
// new bridge beside the foundation's classes (desktop_classes.hpp). They do what a desktop
// really can and answer as a phone would: never inside the call, always through the
// bridge's main-thread queue. Files go into the engine's data folder on the engine's file
// system.
//
// "org.ostra.foundation.localnotifications.LocalNotifications":
//   schedule(String id, String title, String text, long utcMilliseconds)
//                              keeps it by identifier (a new one replaces the old) and logs
//                              it with its UTC time
//   cancel(String id), cancelAll(), count() -> int
// "org.ostra.foundation.dialogs.ShareDialog":
//   shareTextAndImageData(String caption, String text, byte[] png, AndroidCallbackProxy1)
//   shareTextAndFileAtPath(String caption, String text, String path, String type, ...)
//                              write the picture (or a copy of the file) and a text file of
//                              the caption and text into "Shared", answer Ok (1), or
//                              Failed (3) when the file cannot be read or written
//   saveImageDataToGallery(byte[] png, String album, String outputPath, GalleryCallback)
//   saveVideoFileToGallery(String path, String album, GalleryCallback)
//                              write into "Gallery/<album as a safe folder name>" and answer
//                              onComplete(Ok, "file://<path>"), or (Failed, null)
//   shareImageDataToInstagram(byte[]), shareVideoFileToInstagram(String) -> false (no app)
//   checkPermissions() -> true
// "org.ostra.foundation.dialogs.AlertDialog":
//   show(String title, String text, int buttons, AlertDialogCallback)
//                              logs the dialog and answers onResult with the desktop result
//   setDesktopResult(int)      the desktop's own: the result later dialogs answer (1, Ok,
//                              until set), so that a run or a test can pick the button
// "org.ostra.foundation.toasts.ToastsManager":
//   showText(String)           logs and keeps the text
//   shownTexts() -> String[]   the desktop's own: every text shown so far
// "org.ostra.foundation.video.VideoRecorderHelper":
//   startRecording(String, int, int, int, int, int) -> false (no encoder here);
//   addFrameWithRawImageData(...) and stopRecording() -> false; getLastOutputPath() -> null
void RegisterDesktopServiceClasses(JavaBridge& bridge);

}  // namespace platform
