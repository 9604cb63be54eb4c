/*
 * Describes forms as constexpr tables of controls in dialog units, one entry per control giving
 * id, kind, caption, rectangle, object name, label alignment, buddy id and typing limit. Two
 * tables are kept: the metadata form and the about box. Shared ids and sizes, plus the rule for
 * which kinds are tab stops, sit alongside them for the builder to read.
 */
#pragma once

#include <array>
#include <string_view>

namespace spotcard::dialog {

// A rectangle in dialog units: x, y, width, height.
struct DluRect {
  // x and y are the top-left corner; all four values are dialog units of the form's font.
  int x = 0, y = 0, w = 0, h = 0;
};

// Chooses which widget the builder makes and how its pixel rectangle is sized.
enum class ControlKind {
  Label,          // static text, buddy of the control `buddy`
  Value,          // static text filled by the form
  Edit,           // single-line edit
  Combo,          // editable drop-down list; rect.h is the dropped height
  DateEdit,       // masked mm/dd/yyyy
  TimeEdit,       // masked hh:mm:ss
  MultiLineEdit,  // Tag1
  // A push button that is the dialog's default, pressed by Enter.
  DefaultButton,
  Button,
  // The program icon, drawn at a fixed pixel size whatever its rectangle says.
  Icon,
};

// The side a label's text keeps to; a right-aligned label ends next to its control and grows
// leftward when its text is too wide.
enum class Align { Left, Right };

// One control of a form, in template order (which is also the tab order of
// the inputs). `limit` 0 means the edit keeps the platform's default.
struct ControlSpec {
  // Key in the built id map and target of label buddies; most labels share kIdStatic, and only the
  // intro-time label has an id of its own.
  int id;
  ControlKind kind;
  // Caption of labels and buttons, where '&' marks the mnemonic letter; inputs leave it empty, and
  // Value controls are refilled by the form.
  std::string_view text;
  DluRect rect;
  // Set as the widget's Qt object name.
  std::string_view objectName;
  Align align = Align::Left;
  // For a label, the id of the control it names; 0 means none.
  int buddy = 0;
  // Maximum characters typed into an Edit, e.g. 8 for Saved By; other kinds ignore it.
  int limit = 0;
};

// Both ids lie below 1000, where all field binding ids begin, so buttons never clash with field
// controls.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
// Shared by many labels, so the builder leaves these out of its id map; no buddy can point at
// them.
inline constexpr int kIdStatic = -1;  // labels nothing refers to

// Only w and h are read; they become the form's fixed pixel size.
inline constexpr DluRect kFormSize{0, 0, 385, 415};
inline constexpr DluRect kAboutSize{0, 0, 235, 55};

// Closed height of a drop-down combo box, the same as an edit's.
inline constexpr int kComboClosedHeight = 14;

// The metadata form.
inline constexpr std::array kFormControls{
    ControlSpec{kIdStatic, ControlKind::Label, "File Being Recorded:", {11, 8, 95, 8}, "fileNameLabel", Align::Right},
    ControlSpec{1017, ControlKind::Value, "Static", {115, 8, 159, 8}, "fileName"},
    ControlSpec{kIdStatic, ControlKind::Label, "Custom Folder:", {11, 20, 95, 8}, "customFolderLabel", Align::Right},
    ControlSpec{1018, ControlKind::Value, "Static", {115, 20, 159, 8}, "customFolder"},
    ControlSpec{kIdStatic, ControlKind::Label, "Saved &By:", {11, 38, 95, 8}, "savedByLabel", Align::Right, 1000},
    ControlSpec{1000, ControlKind::Edit, "", {115, 35, 40, 14}, "savedBy", Align::Left, 0, 8},
    ControlSpec{kIdStatic, ControlKind::Label, "&Category:", {11, 58, 95, 8}, "categoryLabel", Align::Right, 1001},
    ControlSpec{1001, ControlKind::Combo, "", {115, 55, 70, 229}, "category"},
    ControlSpec{kIdStatic, ControlKind::Label, "Status:", {195, 57, 23, 8}, "statusLabel", Align::Left, 1002},
    ControlSpec{1002, ControlKind::Combo, "", {222, 55, 69, 229}, "status"},
    ControlSpec{kIdStatic, ControlKind::Label, "&Description or song title:", {11, 79, 95, 8}, "descriptionLabel", Align::Right, 1003},
    ControlSpec{1003, ControlKind::Edit, "", {115, 76, 176, 14}, "description", Align::Left, 0, 45},
    ControlSpec{kIdStatic, ControlKind::Label, "&Outcue or Outtro Text:", {11, 98, 95, 8}, "outcueLabel", Align::Right, 1005},
    ControlSpec{1005, ControlKind::Edit, "", {115, 96, 176, 14}, "outcue", Align::Left, 0, 25},
    ControlSpec{kIdStatic, ControlKind::Label, "&Artist:", {11, 114, 95, 9}, "artistLabel", Align::Right, 1006},
    ControlSpec{1006, ControlKind::Edit, "", {115, 112, 176, 14}, "artist", Align::Left, 0, 25},
    ControlSpec{kIdStatic, ControlKind::Label, "Al&bum:", {11, 131, 95, 8}, "albumLabel", Align::Right, 1019},
    ControlSpec{1019, ControlKind::Edit, "", {116, 129, 176, 14}, "album"},
    ControlSpec{kIdStatic, ControlKind::Label, "&Year:", {11, 148, 95, 8}, "yearLabel", Align::Right, 1020},
    ControlSpec{1020, ControlKind::Edit, "", {116, 146, 176, 14}, "year"},
    ControlSpec{kIdStatic, ControlKind::Label, "IS&RC:", {11, 164, 95, 8}, "isrcLabel", Align::Right, 1021},
    ControlSpec{1021, ControlKind::Edit, "", {116, 162, 176, 14}, "isrc"},
    ControlSpec{kIdStatic, ControlKind::Label, "&ISCII:", {11, 181, 95, 8}, "isciiLabel", Align::Right, 1022},
    ControlSpec{1022, ControlKind::Edit, "", {116, 178, 176, 14}, "iscii", Align::Left, 0, 15},
    ControlSpec{kIdStatic, ControlKind::Label, "Start Date: Don't play before:", {11, 197, 95, 8}, "startRowLabel", Align::Right},
    ControlSpec{kIdStatic, ControlKind::Label, "D&ate", {115, 198, 16, 8}, "startDateLabel", Align::Left, 1004},
    ControlSpec{1004, ControlKind::DateEdit, "", {136, 195, 46, 14}, "startDate"},
    ControlSpec{kIdStatic, ControlKind::Label, "&Time", {188, 198, 16, 8}, "startTimeLabel", Align::Left, 1010},
    ControlSpec{1010, ControlKind::TimeEdit, "", {208, 194, 35, 14}, "startTime"},
    ControlSpec{kIdStatic, ControlKind::Label, "Stop Date: Don't play after:", {11, 215, 95, 8}, "stopRowLabel", Align::Right},
    ControlSpec{kIdStatic, ControlKind::Label, "Da&te", {115, 216, 16, 8}, "stopDateLabel", Align::Left, 1008},
    ControlSpec{1008, ControlKind::DateEdit, "", {136, 212, 46, 14}, "stopDate"},
    ControlSpec{kIdStatic, ControlKind::Label, "T&ime", {188, 216, 16, 8}, "stopTimeLabel", Align::Left, 1014},
    ControlSpec{1014, ControlKind::TimeEdit, "", {208, 212, 35, 14}, "stopTime"},
    ControlSpec{kIdStatic, ControlKind::Label, "&Last Played:", {11, 232, 95, 8}, "lastPlayedLabel", Align::Right, 1013},
    ControlSpec{1013, ControlKind::Edit, "", {115, 230, 40, 14}, "lastPlayed"},
    ControlSpec{kIdStatic, ControlKind::Label, "Ti&mes Played:", {11, 249, 95, 8}, "timesPlayedLabel", Align::Right, 1009},
    ControlSpec{1009, ControlKind::Edit, "", {115, 247, 40, 14}, "timesPlayed"},
    ControlSpec{kIdStatic, ControlKind::Label, "O&uttro Time in Seconds n.nn:", {11, 266, 95, 8}, "outroTimeLabel", Align::Right, 1011},
    ControlSpec{1011, ControlKind::Edit, "", {115, 264, 40, 14}, "outroTime", Align::Left, 0, 4},
    ControlSpec{1012, ControlKind::Label, "I&ntro Time in Seconds n.nn:", {11, 282, 95, 8}, "introTimeLabel", Align::Right, 1007},
    ControlSpec{1007, ControlKind::Edit, "", {115, 280, 40, 14}, "introTime", Align::Left, 0, 4},
    ControlSpec{kIdStatic, ControlKind::Label, "Ou&ttro Fade:", {11, 299, 95, 8}, "outroFadeLabel", Align::Right, 1016},
    ControlSpec{1016, ControlKind::Combo, "", {115, 296, 48, 53}, "outroFade"},
    ControlSpec{kIdStatic, ControlKind::Label, "Intro &Fade:", {11, 313, 95, 8}, "introFadeLabel", Align::Right, 1015},
    ControlSpec{1015, ControlKind::Combo, "", {115, 311, 48, 38}, "introFade"},
    ControlSpec{kIdStatic, ControlKind::Label, "&Tag1:", {10, 330, 95, 8}, "tag1Label", Align::Right, 1023},
    ControlSpec{1023, ControlKind::MultiLineEdit, "", {115, 327, 249, 76}, "tag1"},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "OK", {325, 15, 50, 14}, "ok"},
    ControlSpec{kIdCancel, ControlKind::Button, "Cancel", {325, 32, 50, 14}, "cancel"},
};

// The about box.
inline constexpr std::array kAboutControls{
    ControlSpec{kIdStatic, ControlKind::Icon, "", {11, 17, 20, 20}, "icon"},
    ControlSpec{kIdStatic, ControlKind::Value, "Spotcard Version 1.0", {40, 10, 119, 8}, "version"},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "OK", {178, 7, 50, 14}, "ok"},
};

// True for the kinds that take the keyboard focus (tab stops).
constexpr bool IsTabStop(ControlKind kind) {
  // Labels, values and icons never take focus, while both button kinds do. On the metadata form,
  // Tab therefore runs from Saved By through Tag1 and then to OK and Cancel, even though the
  // buttons sit at the top right.
  return kind != ControlKind::Label && kind != ControlKind::Value && kind != ControlKind::Icon;
}

}  // namespace spotcard::dialog
