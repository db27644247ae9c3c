#include "app/MenuTables.h"

#include "app/CommandIds.h"

namespace {

constexpr MenuEntry kNoDocumentMenu[] = {
    {MenuRow::Popup, "&File", 0},
    {MenuRow::Item, "&New\tCtrl+N", ID_FILE_NEW},
    {MenuRow::Item, "&Open...\tCtrl+O", ID_FILE_OPEN},
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, "Recent File", ID_FILE_MRU_FILE1},
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, "&Close", ID_FILE_CLOSE},
    {MenuRow::Item, "E&xit", ID_APP_EXIT},
    {MenuRow::Popup, "&Help", 0},
    {MenuRow::Item, "&Help Topics", ID_HELP_FINDER},
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, "&About vorlan...", ID_APP_ABOUT},
};

constexpr MenuEntry kDocumentMenu[] = {
    {MenuRow::Popup, "&File", 0},
    {MenuRow::Item, "&New\tCtrl+N", ID_FILE_NEW},
    {MenuRow::Item, "&Open...\tCtrl+O", ID_FILE_OPEN},
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, "E&xit", ID_APP_EXIT},
    {MenuRow::Popup, "&Help", 0},
    {MenuRow::Item, "&Help Topics", ID_HELP_FINDER},
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, "&About vorlan...", ID_APP_ABOUT},
    {MenuRow::Popup, "Edit/Calculation status", 0},
    {MenuRow::Item, "Edit quiver", ID_EDIT_QUIVER},
    {MenuRow::Item, "Set dimension and calculate", ID_SET_DIMENSION},
    {MenuRow::Popup, "Calculation", 0},
    {MenuRow::Item, "Generic decomposition", ID_GENERIC_DECOMPOSITION},
    {MenuRow::Submenu, "Perpendicular category", 0},
    {MenuRow::SubmenuItem, "Right", ID_PERP_RIGHT},
    {MenuRow::SubmenuItem, "Left", ID_PERP_LEFT},
    {MenuRow::Item, "Generic locally s.s. decomposition", ID_GENERIC_SS},
    {MenuRow::Item, "Tits form", ID_TITS_FORM},
};

// Undo, cut, copy, paste and the pane keys have no handler in this program: they are listed so
// that the keys are taken and do nothing, as they always did.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+N", ID_FILE_NEW},    {"Ctrl+O", ID_FILE_OPEN},        {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+Z", ID_EDIT_UNDO},   {"Ctrl+X", ID_EDIT_CUT},         {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+V", ID_EDIT_PASTE},  {"Alt+Backspace", ID_EDIT_UNDO}, {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+Ins", ID_EDIT_COPY}, {"Shift+Ins", ID_EDIT_PASTE},    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE}, {"Shift+F1", ID_CONTEXT_HELP},   {"F1", ID_HELP},
};

}  // namespace

std::span<const MenuEntry> NoDocumentMenu() {
    return kNoDocumentMenu;
}
std::span<const MenuEntry> DocumentMenu() {
    return kDocumentMenu;
}
std::span<const Accelerator> AcceleratorTable() {
    return kAccelerators;
}
