#pragma once

namespace spotcard::dialog {

// The form's caption: file name, then custom folder.
inline constexpr const char* kCaptionFormat = "%1 In Folder: %2";

inline constexpr const char* kAboutEntry = "&About Spotcard...";
inline constexpr const char* kFillFromCartEntry = "&Fill from Cart Chunk";
inline constexpr const char* kAboutCaption = "About Spotcard";
inline constexpr int kIdmAboutBox = 0x0010;
inline constexpr int kScClose = 0xF060;

}  // namespace spotcard::dialog
