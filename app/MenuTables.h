#pragma once

#include <span>

// The two menu bars as data: the main window builds its Qt menus from these rows, in order.
enum class MenuRow {
    Popup,         // starts a popup of the menu bar
    Item,          // command item of the current popup
    Separator,     // separator in the current popup
    Submenu,       // starts a submenu inside the current popup
    SubmenuItem,   // command item of the current submenu
    Calculations,  // the items of the calculations (kCalculations), in their menu order
};

struct MenuEntry {
    MenuRow row;
    const char* text;  // nullptr for separators
    int command;       // 0 for popups, submenus and separators
};

// Menu 128: shown while no document window is active. Its "Recent File" row marks where the
// recent-file list goes.
std::span<const MenuEntry> NoDocumentMenu();

// Menu 129: shown while a document window is active.
std::span<const MenuEntry> DocumentMenu();

struct Accelerator {
    const char* keys;  // in Qt's portable key-sequence text
    int command;
};

// Accelerator table 128, the only one; it serves both menus.
std::span<const Accelerator> AcceleratorTable();
