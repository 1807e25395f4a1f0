// The layer's own save and load dialogs: modal forms in the game screen that show the files of
// one folder (newest first) and never leave it. The save dialog has an edit box for the name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Font;

// `text` as it fits in `width` pixels of `font`: whole, or with its middle given up for "...".
std::string ElideMiddle(const Font& font, const std::string& text, int width);

// The files of `folder` whose name ends in `extension` (any case), newest first, then by name.
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& extension);

// Offers `name` in the edit box; OK gives the typed text, which `accept` must take (a text it
// refuses shows `refusal` and keeps the dialog open); Cancel and Escape give nothing.
std::optional<std::string> RunSaveFileDialog(const std::string& title, const std::string& folder,
                                             const std::string& extension, const std::string& name,
                                             const std::function<bool(const std::string&)>& accept,
                                             const std::string& refusal);

// OK (or a double click, or Enter) gives the chosen file's name in `folder`; Cancel, Escape or
// an empty folder give nothing.
std::optional<std::string> RunOpenFileDialog(const std::string& title, const std::string& folder,
                                             const std::string& extension);

class Form;

// The dialog forms, as a modal responder sees them: null for other forms.
class FileDialogForm;
FileDialogForm* AsFileDialog(Form& form);
// Drives a dialog as the player would (tests): pick a row by name, type a name, OK, Cancel.
std::vector<std::string> FileDialogFiles(const FileDialogForm& dialog);
bool FileDialogPick(FileDialogForm& dialog, const std::string& file);
void FileDialogType(FileDialogForm& dialog, const std::string& text);
std::string FileDialogTyped(const FileDialogForm& dialog);
std::string FileDialogTitle(const FileDialogForm& dialog);
void FileDialogOk(FileDialogForm& dialog);
void FileDialogCancel(FileDialogForm& dialog);
// The list of files as drawn (tests).
class DrawGrid;
const DrawGrid& FileDialogGrid(const FileDialogForm& dialog);
