// Saved games: a file in the game folder's SAVE, written at the start of a player turn and
// loaded from the main menu. It is a typed file of 62-byte records without header; every record
// has the layout of a unit record, and the records that are not units keep their values in
// fields of that layout at fixed offsets:
//
//   1        the game record        game-wide values
//   2        the score record       score values
//   3..19    loss chunks            the loss list, 12 bytes a record
//   20       the campaign record    the campaign's values but its mission results
//   21..36   mission results        the campaign's mission results 1..16
//   37..49   station pairs          stations 2i + 1 and 2i + 2, i = 0..12
//   50..79   last-seen entries      entries 0..29 (entry 0 holds the count)
//   80..91   technology records     bonuses of classes 1..12, both sides; record 80 also
//                                   holds class 0's in bytes 4..13
//   92..     unit records           player slots 1..GNOBROD, then computer slots; a two-cell
//                                   unit's record is followed by its second cell's
//
// The map itself is not saved: loading reads the scenario record and the map file again and
// lays the saved stations, markers and units over them. Groups are rebuilt by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

constexpr std::size_t kSaveRecordSize = 62;
constexpr int kSaveFixedRecords = 91;

// The word under unit id with the object of a last-seen marker on its field put back to the
// object the marker replaced; 65000 when the unit stands on no marker. With two entries for
// the field the last one wins.
std::uint16_t GetUnmarkedUnderWord(std::uint16_t id);
constexpr std::uint16_t kNotOnMarker = 65000;

// ---------------------------------------------------------------------------------------------
// Names and the folder

// The name the save dialog offers: in a campaign the nation's prefix ("Cm_GER_"), the scenario
// name (prefix and name at most 33 characters), " T" and the turn number.
std::string DefaultSaveName();

// The file name for a typed name: lower-cased (A..Z), trimmed, control characters dropped, "/"
// and "\" made "-", ".sav" appended unless it already ends so. Empty for a name that names no
// file (nothing left, or dots only): the dialog refuses it.
std::string SaveFileNameFor(const std::string& typed);

// The game folder's SAVE, found without regard to case and created when missing.
std::string SaveFolderPath();

// ---------------------------------------------------------------------------------------------
// Writing and reading

// Writes the running game to path, replacing a file there only once the new one is whole.
// Failures raise the input/output error; an earlier file then stays as it was.
void WriteSavedGame(const std::string& path);

// Reads and checks the whole file before anything of the running game changes, then resets
// the game and lays the save over the scenario and map it names. A file that cannot be read,
// is damaged or does not fit its map raises the input/output error naming the save and the
// fault, and the running game is as it was.
void ReadSavedGame(const std::string& path);

// ---------------------------------------------------------------------------------------------
// The dialogs' seam. The window layer puts its save and load dialogs here; tests answer them.
// Save: the save folder and the offered name in, the typed name out, or nothing for Cancel.
// Load: the save folder in, the name of the chosen file in it out, or nothing for Cancel.
// An empty hook counts as cancelled.

using TSaveDialogHook =
    std::function<std::optional<std::string>(const std::string& folder, const std::string& name)>;
using TLoadDialogHook = std::function<std::optional<std::string>(const std::string& folder)>;

extern TSaveDialogHook GSaveDialogHook;
extern TLoadDialogHook GLoadDialogHook;

// Offers the default name in the save folder and writes the chosen file; Cancel writes nothing.
void SaveGame();

// Lets the player choose a save and loads it: true when a file was loaded, false when the
// dialog was cancelled. A failed load raises the input/output error.
bool LoadGame();
