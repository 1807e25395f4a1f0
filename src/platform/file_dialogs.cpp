/*
 * Lists the files of one folder and runs a modal form on them for saving or loading. The folder is
 * read once, as the form is built, and files_ and written_ then match the grid row by row.
 * RunSaveFileDialog and RunOpenFileDialog build a FileDialogForm on the stack and RunDialog shows
 * it; a button, a key or a double click leads to Ok or to a cancel result, and only Ok fills
 * chosen_. The free functions at the end drive a dialog for code that sees just the declared class
 * name.
 */
#include "platform/file_dialogs.h"

#include <QDateTime>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/controls.h"
#include "platform/dialog_font.h"
#include "platform/dialogs.h"
#include "platform/draw_grid.h"
#include "platform/edit_box.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 360;
constexpr int kTitleHeight = 18;
// The 14-pixel face reaches 17 pixels below a row's top with its descenders (and underscores):
// a row holds them whole, so the next row's ground does not cut them off.
constexpr int kRowHeight = 18;
constexpr int kVisibleRows = 10;
constexpr int kGridWidth = kWidth - 24;
// The date column holds "dd.mm.yyyy hh:mm"; the name takes the rest, beside the scroll bar too.
constexpr int kDateWidth = 116;
constexpr int kCellInset = 3;

// The casts to unsigned char matter: std::tolower is undefined for a negative char, such as a byte
// of a UTF-8 name. An empty tail matches any name.
bool EndsWithNoCase(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) !=
            std::tolower(static_cast<unsigned char>(tail[i])))
            return false;
    return true;
}

std::string WrittenAt(const std::string& folder, const std::string& file) {
    std::error_code ec;
    const auto when = fs::last_write_time(fs::path(folder) / file, ec);
    // A file that is gone or unreadable gives an empty text, and so a blank date cell.
    if (ec) return {};
    // The file clock and the system clock differ only by their epoch.
    const auto sys = std::chrono::system_clock::now() +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         when - fs::file_time_type::clock::now());
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms)
        .toString(QStringLiteral("dd.MM.yyyy hh:mm"))
        .toStdString();
}

}  // namespace

std::string ElideMiddle(const Font& font, const std::string& text, int width) {
    Bitmap bitmap(1, 1);
    Canvas& probe = bitmap.canvas();
    probe.font = font;
    if (probe.TextWidth(text) <= width) return text;
    static const std::string kDots = "...";
    // Cut one character at a time, from the middle outwards, until the rest fits.
    std::string head = text.substr(0, text.size() / 2);
    std::string tail = text.substr(text.size() / 2);
    // The longer half loses the next character, the head when both are equal: nine characters
    // start as 4 and 5, then go to 4 and 4, then 3 and 4. An empty head is always shorter than
    // what is left of the tail, so pop_back never meets an empty string.
    while (!head.empty() || !tail.empty()) {
        if (head.size() >= tail.size())
            head.pop_back();
        else
            tail.erase(0, 1);
        const std::string shown = head + kDots + tail;
        if (probe.TextWidth(shown) <= width) return shown;
    }
    // Even the dots alone did not fit; they are returned all the same, so the result can be wider
    // than `width`.
    return kDots;
}

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& extension) {
    struct Entry {
        std::string name;
        fs::file_time_type when;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    // A folder that cannot be opened sets ec and leaves the list empty; an error while stepping
    // ends the walk with the files found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so trouble with one file does not end the walk.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string name = it->path().filename().string();
        // A name that is nothing but the extension is left out: for ".sav", "a.sav" is taken and
        // ".sav" is not.
        if (!EndsWithNoCase(name, extension) || name.size() == extension.size()) continue;
        // On failure last_write_time gives the smallest time, which puts the file at the end of
        // the list.
        entries.push_back({name, it->last_write_time(fileEc)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.when != b.when) return a.when > b.when;
        return a.name < b.name;
    });
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.name);
    return names;
}

// One form for both dialogs, told apart by saving_. nameLabel_ and edit_ exist only when saving,
// so code that both dialogs reach must test for them or for saving_.
class FileDialogForm : public Form {
  public:
    FileDialogForm(const std::string& title, const std::string& folder,
                   const std::string& extension, bool saving)
        : Form(saving ? "save dialog" : "load dialog", kWidth,
               kVisibleRows * kRowHeight + (saving ? 122 : 90)),
          title_(title),
          folder_(folder),
          files_(ListFolderFiles(folder, extension)),
          saving_(saving) {
        SetPlacement(FormPlacement::Centred);
        KeyPreview = true;
        Canvas& c = GetCanvas();
        c.pen = {colors::kBlack, 1, PenMode::Copy};
        c.brush = {colors::kSilver, BrushStyle::Solid};
        c.Rectangle(0, 0, Width(), Height());
        c.Fill({1, 1, Width() - 1, kTitleHeight}, colors::kNavy);

        titleLabel_ = MakeLabel(title, 6, 2, true);
        Font white = DialogFont(true);
        white.color = colors::kWhite;
        titleLabel_->SetFont(white);
        heading_ = MakeLabel(files_.empty() ? "No saved games yet." : "Saved games:", 12, 26);

        grid_ = std::make_unique<DrawGrid>(*this);
        grid_->SetFont(DialogFont());
        grid_->SetFixedRows(0);
        grid_->SetDefaultRowHeight(kRowHeight);
        grid_->SetColCount(2);
        grid_->SetBounds(12, 44, kGridWidth, kVisibleRows * kRowHeight + 2);
        grid_->SetRowCount(static_cast<int>(files_.size()));
        // Asked after the row height and bounds are set, as the answer rests on them. Without a
        // scroll bar the name column gets 336 - 116 = 220 pixels; with one, kScrollBarSize less.
        const bool scrolls = static_cast<int>(files_.size()) > grid_->VisibleRowCount();
        grid_->SetColWidth(0, kGridWidth - (scrolls ? kScrollBarSize : 0) - kDateWidth);
        grid_->SetColWidth(1, kDateWidth);
        // Read once here, in the order of files_, so drawing a row never goes to the disk.
        for (const std::string& f : files_) written_.push_back(WrittenAt(folder_, f));
        grid_->OnDrawCell = [this](int col, int row, const Rect& r, TGridDrawState) {
            if (row < 0 || row >= static_cast<int>(files_.size())) return;
            Canvas& gc = grid_->GetCanvas();
            gc.brush.style = BrushStyle::Clear;
            const std::string& text = col == 0 ? files_[static_cast<std::size_t>(row)]
                                               : written_[static_cast<std::size_t>(row)];
            // A long name gives up its middle, so its start and its turn both stay in view.
            gc.TextOut(r.left + kCellInset, r.top + 1,
                       ElideMiddle(gc.font, text, r.Width() - 2 * kCellInset));
        };
        grid_->OnSelectCell = [this](int, int row, bool&) {
            if (saving_ && row >= 0 && row < static_cast<int>(files_.size())) {
                std::string name = files_[static_cast<std::size_t>(row)];
                // Takes off four characters, the length of an extension like ".sav": "game1.sav"
                // becomes "game1". For a shorter name the unsigned subtraction wraps to a huge
                // number, which the comparison catches, and the name becomes empty.
                name.resize(name.size() - 4 > name.size() ? 0 : name.size() - 4);
                edit_->SetText(name);
            }
        };
        // The clicked cell is not looked at: Ok takes the grid's current row.
        grid_->OnDblClick = [this](int, int) { Ok(); };
        grid_->Redraw();
        // Loading starts on the newest file, so Enter alone takes it. A save dialog selects
        // nothing here: edit_, which OnSelectCell writes to, is made further down.
        if (!files_.empty() && !saving_) grid_->SetRow(0);

        // 44 + 180 + 10 = 234. When loading, the buttons stand there and end at 256 in a form 270
        // high; when saving, the name row does, and the buttons run from 266 to 288 of 302. Moving
        // these rows means changing the 90 and 122 given to Form as well.
        int y = 44 + kVisibleRows * kRowHeight + 10;
        if (saving_) {
            nameLabel_ = MakeLabel("File name:", 12, y);
            edit_ = std::make_unique<EditBox>(*this);
            edit_->SetFont(DialogFont());
            edit_->SetBounds(80, y - 2, kWidth - 92, 20);
            edit_->SetMaxLength(64);
            y += 32;
        }
        ok_ = MakeButton("OK", kWidth / 2 - 80, y, [this] { Ok(); });
        cancel_ = MakeButton("Cancel", kWidth / 2 + 10, y, [this] { SetModalResult(mrCancel); });
        // Enter still reaches Ok in an empty load dialog; the range check there then leaves the
        // dialog open.
        if (!saving_ && files_.empty()) ok_->SetEnabled(false);

        // Enter and Escape arrive here even from the edit box, which passes them on. When saving,
        // only Up and Down go to the grid, since Left, Home and the letters belong to the text.
        OnKeyDown = [this](std::uint16_t& key, TShiftState) {
            if (key == VK_RETURN)
                Ok();
            else if (key == VK_ESCAPE)
                SetModalResult(mrCancel);
            else if (!saving_)
                grid_->HandleKey(key);
            else if (key == VK_UP || key == VK_DOWN)
                grid_->HandleKey(key);
        };
        // Focus selects all the text by default, so the first key typed replaces the offered name.
        OnActivate = [this] {
            if (edit_) edit_->Focus();
        };
    }

    void SetName(const std::string& name) { edit_->SetText(name); }
    void SetAccept(std::function<bool(const std::string&)> accept, std::string refusal) {
        accept_ = std::move(accept);
        refusal_ = std::move(refusal);
    }

    // The one way to mrOk, shared by the button, Enter, the double click and FileDialogOk. An
    // early return sets no result, so the dialog stays open.
    void Ok() {
        if (saving_) {
            const std::string typed = edit_->Text();
            if (accept_ && !accept_(typed)) {
                ShowMessage(refusal_);
                if (edit_) edit_->Focus();
                return;
            }
            // Goes back just as typed, with no extension added; without accept_ any text is taken,
            // an empty one too.
            chosen_ = typed;
        } else {
            const int row = grid_->Row();
            if (row < 0 || row >= static_cast<int>(files_.size())) return;
            chosen_ = files_[static_cast<std::size_t>(row)];
        }
        SetModalResult(mrOk);
    }

    // Matches the name exactly, case included; an unknown name leaves the row as it was.
    bool Pick(const std::string& file) {
        const auto at = std::find(files_.begin(), files_.end(), file);
        if (at == files_.end()) return false;
        grid_->SetRow(static_cast<int>(at - files_.begin()));
        return true;
    }

    const std::vector<std::string>& Files() const { return files_; }
    const DrawGrid& Grid() const { return *grid_; }
    std::string Typed() const { return edit_ ? edit_->Text() : std::string(); }
    const std::string& Title() const { return title_; }
    const std::optional<std::string>& Chosen() const { return chosen_; }

  private:
    std::unique_ptr<Label> MakeLabel(const std::string& text, int x, int y, bool bold = false) {
        auto l = std::make_unique<Label>(*this);
        l->SetFont(DialogFont(bold));
        l->SetTransparent(true);
        l->SetCaption(text);
        l->SetPosition(x, y);
        return l;
    }
    std::unique_ptr<Button> MakeButton(const char* caption, int x, int y,
                                       std::function<void()> click) {
        auto b = std::make_unique<Button>(*this);
        b->SetFont(DialogFont());
        b->SetCaption(caption);
        b->SetBounds(x, y, 70, 22);
        b->OnClick = std::move(click);
        return b;
    }

    std::string title_;
    std::string folder_;
    std::vector<std::string> files_;
    std::vector<std::string> written_;
    bool saving_;
    std::function<bool(const std::string&)> accept_;
    std::string refusal_;
    std::optional<std::string> chosen_;
    // These controls are made on the form, and as members of the derived class they are destroyed
    // before the Form base.
    std::unique_ptr<Label> titleLabel_;
    std::unique_ptr<Label> heading_;
    std::unique_ptr<Label> nameLabel_;
    std::unique_ptr<DrawGrid> grid_;
    std::unique_ptr<EditBox> edit_;
    std::unique_ptr<Button> ok_;
    std::unique_ptr<Button> cancel_;
};

namespace {

std::optional<std::string> RunDialog(FileDialogForm& dialog) {
    const int result = dialog.ShowModal();
    // The edit box had the keyboard; the game screen takes it back.
    if (GameScreen* screen = GameScreen::Instance())
        if (QWidget* w = screen->Window()) w->setFocus();
    if (result != mrOk) return std::nullopt;
    return dialog.Chosen();
}

}  // namespace

std::optional<std::string> RunSaveFileDialog(const std::string& title, const std::string& folder,
                                             const std::string& extension, const std::string& name,
                                             const std::function<bool(const std::string&)>& accept,
                                             const std::string& refusal) {
    FileDialogForm dialog(title, folder, extension, true);
    // Set before the form is shown, so that OnActivate finds the name there to select.
    dialog.SetName(name);
    dialog.SetAccept(accept, refusal);
    return RunDialog(dialog);
}

std::optional<std::string> RunOpenFileDialog(const std::string& title, const std::string& folder,
                                             const std::string& extension) {
    FileDialogForm dialog(title, folder, extension, false);
    return RunDialog(dialog);
}

FileDialogForm* AsFileDialog(Form& form) {
    return dynamic_cast<FileDialogForm*>(&form);
}

std::vector<std::string> FileDialogFiles(const FileDialogForm& dialog) {
    return dialog.Files();
}

bool FileDialogPick(FileDialogForm& dialog, const std::string& file) {
    return dialog.Pick(file);
}

void FileDialogType(FileDialogForm& dialog, const std::string& text) {
    dialog.SetName(text);
}

std::string FileDialogTyped(const FileDialogForm& dialog) {
    return dialog.Typed();
}

std::string FileDialogTitle(const FileDialogForm& dialog) {
    return dialog.Title();
}

// Takes the same path as the OK button, accept_ and its refusal message included.
void FileDialogOk(FileDialogForm& dialog) {
    dialog.Ok();
}

void FileDialogCancel(FileDialogForm& dialog) {
    dialog.SetModalResult(mrCancel);
}

const DrawGrid& FileDialogGrid(const FileDialogForm& dialog) {
    return dialog.Grid();
}
