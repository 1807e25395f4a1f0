// The layer's own message box: a small modal form centred in the game screen, with a title bar,
// the text and OK (a notice or an error) or Yes and No (a question).
#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog_font.h"
#include "platform/dialogs.h"
#include "platform/window.h"

namespace {

constexpr int kTitleHeight = 18;
constexpr int kMargin = 14;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 21;
constexpr int kButtonGap = 10;

// Splits at "\r", "\n" or "\r\n", the pair as one break. The last piece is added even when empty,
// so there is at least one line: "" gives one empty line, and "a\n" gives "a" and an empty one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

}  // namespace

// Lays itself out once, in the constructor, from the measured text. A click or a key then ends it
// with mrYes or mrNo for a question and with mrOk otherwise.
class MessageBoxForm : public Form {
  public:
    MessageBoxForm(MessageKind kind, const std::string& text)
        : Form(kind == MessageKind::Error   ? "error box"
               : kind == MessageKind::YesNo ? "question box"
                                            : "message box",
               200, 100),
          kind_(kind),
          text_(text) {
        const std::vector<std::string> lines = Lines(text);
        // Serves only to measure text, because the form's size must be known before anything is
        // drawn on it.
        Bitmap measure(1, 1);
        measure.canvas().font = DialogFont();
        int textWidth = 0;
        for (const std::string& l : lines)
            textWidth = std::max(textWidth, measure.canvas().TextWidth(l));
        const int lineHeight = measure.canvas().TextHeight("Ag") + 1;
        const int buttons = kind == MessageKind::YesNo ? 2 : 1;
        const int buttonsWidth = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
        // Room for the wider of text and button row plus both margins, kept within 180 to 760. A
        // question's buttons take 2 * 64 + 10 = 138, with margins 166, so a short question gets
        // 180.
        const int width = std::clamp(std::max(textWidth, buttonsWidth) + 2 * kMargin, 180, 760);
        const int textTop = kTitleHeight + kMargin;
        const int buttonTop = textTop + static_cast<int>(lines.size()) * lineHeight + kMargin;
        const int height = std::min(580, buttonTop + kButtonHeight + kMargin);
        // Replaces the 200 by 100 passed to Form, before the frame and title bar are painted to
        // the same measures.
        SetClientSize(width, height);
        SetPlacement(FormPlacement::Centred);
        KeyPreview = true;

        // Frame, title bar and face on the form's own picture.
        Canvas& c = GetCanvas();
        c.pen = {colors::kBlack, 1, PenMode::Copy};
        c.brush = {colors::kSilver, BrushStyle::Solid};
        c.Rectangle(0, 0, width, height);
        c.Fill({1, 1, width - 1, kTitleHeight}, colors::kNavy);

        title_ = std::make_unique<Label>(*this);
        Font titleFont = DialogFont(true);
        titleFont.color = colors::kWhite;
        title_->SetFont(titleFont);
        title_->SetTransparent(true);
        const QString app = QGuiApplication::applicationDisplayName();
        title_->SetCaption(app.isEmpty() ? std::string("Calderyn") : app.toStdString());
        title_->SetPosition(6, 2);

        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto label = std::make_unique<Label>(*this);
            label->SetFont(DialogFont());
            label->SetTransparent(true);
            label->SetCaption(lines[i]);
            label->SetPosition(kMargin, textTop + static_cast<int>(i) * lineHeight);
            lines_.push_back(std::move(label));
        }

        // Centres the button row; each addButton call then moves x on. At width 180 a question
        // starts at 21: Yes covers 21 to 85 and No 95 to 159, which leaves 21 on the right.
        int x = (width - buttonsWidth) / 2;
        auto addButton = [&](const char* caption, int result) {
            auto b = std::make_unique<Button>(*this);
            b->SetFont(DialogFont());
            b->SetCaption(caption);
            b->SetBounds(x, buttonTop, kButtonWidth, kButtonHeight);
            // Takes `result` by value: the click comes after the constructor's locals, which
            // addButton itself holds by reference, are gone.
            b->OnClick = [this, result] { SetModalResult(result); };
            x += kButtonWidth + kButtonGap;
            buttons_.push_back(std::move(b));
        };
        if (kind == MessageKind::YesNo) {
            addButton("Yes", mrYes);
            addButton("No", mrNo);
        } else {
            addButton("OK", mrOk);
        }

        // A notice or an error has only one answer, so Escape means OK there; in a question it
        // means No.
        OnKeyDown = [this](std::uint16_t& key, TShiftState) {
            if (key == VK_RETURN)
                SetModalResult(kind_ == MessageKind::YesNo ? mrYes : mrOk);
            else if (key == VK_ESCAPE)
                SetModalResult(kind_ == MessageKind::YesNo ? mrNo : mrOk);
        };
    }

    MessageKind Kind() const { return kind_; }
    const std::string& Text() const { return text_; }

  private:
    MessageKind kind_;
    std::string text_;
    std::unique_ptr<Label> title_;
    std::vector<std::unique_ptr<Label>> lines_;
    std::vector<std::unique_ptr<Button>> buttons_;
};

// Waits until the box is answered. A notice closed with Escape gives true as well, since its
// result is mrOk.
bool ShowGameMessageBox(MessageKind kind, const std::string& text) {
    MessageBoxForm box(kind, text);
    const int result = box.ShowModal();
    return result == mrOk || result == mrYes;
}

bool GameScreenShowsBoxes() {
    GameScreen* screen = GameScreen::Instance();
    if (screen == nullptr || screen->Terminated()) return false;
    // On the offscreen platform nobody can click a box away, so boxes count as shown there only
    // when a ModalResponder is set.
    return QGuiApplication::platformName() != QLatin1String("offscreen") ||
           static_cast<bool>(screen->ModalResponder);
}

const MessageBoxForm* AsMessageBox(const Form& form) {
    return dynamic_cast<const MessageBoxForm*>(&form);
}

// An empty string comes back both for a form of another kind and for a box with no text;
// AsMessageBox tells the two apart.
std::string MessageBoxText(const Form& form) {
    const MessageBoxForm* box = AsMessageBox(form);
    return box != nullptr ? box->Text() : std::string();
}
