#pragma once
// A small settings table with a row of each kind the engine knows, for the
// tests of the engine's controls and of the dialog made over them: key
// stroke, edit and text-change boxes, number boxes (one without a label of
// its own), plain and announced check boxes with a twin on an inner tab's
// page, two option groups (one standing in another order), a slider and a
// masked box that changes the rcon password. Its retrieval lists "t_" and
// then queries t_name.
#include "dialogs/engine/ServerVariables.h"

namespace SmallSettingsTable {

using namespace ServerVariables;

constexpr Page kPages[] = {{.name = "pageOne", .caption = "&One"},
                           {.name = "pageTwo", .caption = "Two"},
                           {.name = "pageInner", .caption = "Inner", .tabs = "tcInner", .inPage = "pageTwo"}};
constexpr Option kFF[] = {{.caption = "Off", .command = "t_ff 0", .announcement = "FF OFF"},
                          {.caption = "On", .command = "t_ff 1", .announcement = "FF ON"},
                          {.caption = "Reflect", .command = "t_ff 2", .announcement = "FF REFLECT"}};
constexpr Option kModes[] = {{.caption = "A", .command = "m 0"},
                             {.caption = "B", .command = "m 1"},
                             {.caption = "C", .command = "m 2"}};
constexpr Setting kRows[] = {
    {.page = "pageOne", .control = "txtName", .label = "Server &Name:", .key = "t_name"},
    {.page = "pageOne", .control = "txtLimit", .label = "Limit:", .number = true, .key = "t_limit"},
    // A box without a label goes by the named row before it.
    {.page = "pageOne", .control = "txtLimitTwo", .number = true, .key = "t_limit2"},
    {.page = "pageOne",
     .control = "txtEdited",
     .label = "Edited:",
     .queueOn = QueueOn::Edit,
     .key = "t_edited"},
    {.page = "pageOne",
     .control = "txtUrl",
     .label = "Url:",
     .queueOn = QueueOn::TextChange,
     .key = "t_url",
     .form = Form::PlainText},
    {.page = "pageOne",
     .control = "ckPure",
     .kind = Kind::CheckBox,
     .label = "Pure",
     .queueOn = QueueOn::Click,
     .key = "t_pure",
     .form = Form::ZeroOne,
     .route = Route::SendFunction,
     .announceOn = "Pure set to YES",
     .announceOff = "Pure set to NO"},
    {.page = "pageOne",
     .control = "ckPlain",
     .kind = Kind::CheckBox,
     .label = "Plain",
     .queueOn = QueueOn::Click,
     .key = "t_plain",
     .form = Form::Value},
    {.page = "pageOne",
     .control = "ckRifle",
     .kind = Kind::CheckBox,
     .label = "Rifle",
     .queueOn = QueueOn::Click,
     .key = "T_Rifle",
     .form = Form::ZeroOne,
     .twin = "ckRifleToo"},
    {.page = "pageTwo",
     .control = "optFF",
     .kind = Kind::RadioGroup,
     .label = "Friendly fire:",
     .queueOn = QueueOn::OptionClick,
     .key = "t_ff",
     .form = Form::PerOption,
     .route = Route::SendFunction,
     .options = kFF},
    {.page = "pageTwo",
     .control = "optMode",
     .kind = Kind::RadioGroup,
     .label = "Mode:",
     .queueOn = QueueOn::OptionClick,
     .key = "t_mode",
     .form = Form::PerOption,
     .options = kModes,
     .optionOrder = "201"},
    {.page = "pageTwo",
     .control = "slrQuality",
     .kind = Kind::Slider,
     .label = "Quality:",
     .queueOn = QueueOn::SliderMove,
     .key = "t_quality",
     .form = Form::Value,
     .minimum = 0,
     .maximum = 9},
    {.page = "pageTwo",
     .control = "txtSecret",
     .label = "Password:",
     .key = "t_secret",
     .secret = true,
     .changesRconPassword = true},
    {.page = "pageInner",
     .control = "ckRifleToo",
     .kind = Kind::CheckBox,
     .label = "Rifle (axis)",
     .queueOn = QueueOn::Click,
     .key = "T_Rifle",
     .form = Form::ZeroOne},
    {.page = "pageInner", .control = "txtInner", .label = "Inner box:", .key = "t_inner"},
};
constexpr Step kSteps[] = {{.action = Action::List, .text = "t_"},
                           {.action = Action::Parse},
                           {.action = Action::Query, .text = "t_name"},
                           {.action = Action::Parse}};
constexpr Retrieval kRetrieval[] = {
    {.control = "txtUrl", .step = 1, .name = "t_url"},
    {.control = "ckPure", .step = 1, .name = "t_pure", .reading = Reading::State},
    {.control = "optFF", .step = 1, .name = "t_ff", .reading = Reading::Index},
    {.control = "slrQuality", .step = 1, .name = "t_quality", .reading = Reading::Position},
    {.control = "txtName", .step = 3, .source = Source::Query, .name = "t_name"},
};
constexpr Descriptor kDialog{.form = "frmDialogTest",
                             .caption = "Test",
                             .title = "Test",
                             .interval = 300,
                             .prompt = PromptVariant::B,
                             .pages = kPages,
                             .settings = kRows,
                             .steps = kSteps,
                             .retrieval = kRetrieval};

inline const Setting& Row(const char* control) {
    return *FindControl(kDialog, QLatin1String(control));
}

} // namespace SmallSettingsTable
