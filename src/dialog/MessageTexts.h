#pragma once

namespace spotcard::dialog {

// What the form tells the operator on OK, word for word.
inline constexpr const char* kStillRecording = "File is still being recorded";
inline constexpr const char* kSizesMatch = "File Sizes match";
inline constexpr const char* kFileLocked = "file locked";
inline constexpr const char* kNotWritten = "Information was not written successfully";

// The form's caption: file name, then custom folder.
inline constexpr const char* kCaptionFormat = "%1 In Folder: %2";

inline constexpr const char* kAboutEntry = "&About Spotcard...";
inline constexpr const char* kAboutCaption = "About Spotcard";
inline constexpr int kIdmAboutBox = 0x0010;
inline constexpr int kScClose = 0xF060;

}  // namespace spotcard::dialog
