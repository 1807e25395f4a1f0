// The tutorial FTUTOR, a seven-page picture book comparing the game with the classic
// battleship game, and the help picture Fhelp of the battle map (tag 1) and the purchase (tag 2).
#pragma once

#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/page_control.h"

class TFTUTOR : public Form {
  public:
    TFTUTOR();
    ~TFTUTOR() override;

    void FormActivate();
    void btNEXTClick();
    void btBACKClick();
    void btCLOSEClick();
    void LoadTutorialPagePicture();
    // What callers do to open it: both buttons enabled, page 0, shown modally.
    void Open();

    int Page() const { return PC->ActivePage(); }

    std::unique_ptr<Label> Label1;
    std::unique_ptr<PageControl> PC;
    std::unique_ptr<Button> btBACK, btNEXT, btCLOSE;
    std::vector<std::unique_ptr<Image>> images;  // Image0 .. Image6
    std::unique_ptr<Image> backdrop;             // behind Image0: page 0's station picture
    std::vector<std::unique_ptr<Label>> texts;
    std::vector<QColor> grounds;  // each text's own ground; invalid where it stands on the page

  private:
    void ShowPicture(int page, const char* file);
    void DrawDiagram(int page);
};

extern TFTUTOR* FTUTOR;

class TFhelp : public Form {
  public:
    TFhelp();
    ~TFhelp() override;
    int Tag = 0;
    void FormActivate();
    void FormPaint();
    void FormClick();

  private:
    std::unique_ptr<PaintBox> clickArea_;
};

extern TFhelp* Fhelp;
