// The score submission FSUBMIT: a nick-name, a contact address and comments, sent with the
// three score tables through the desktop's mail client.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/check_box.h"
#include "platform/controls.h"
#include "platform/edit_box.h"
#include "platform/mail.h"

// What the form holds when SEND is pressed.
struct TSubmission {
    std::string Name;
    std::string Mail;
    bool Mission = true;
    bool DeathMatch = true;
    bool Campaign = true;
    std::string Comment[3];
};
// The body, one line in the order the score service reads it.
std::string ScoreSubmissionBody(const TSubmission& s);
// The message's named values: the score address (empty: no recipient), the subject, the body
// and the three table files.
TMailValues ScoreSubmissionValues(const TSubmission& s, const std::string& address);
// The score address the game folder's settings give; empty when they give none, or none that is
// one plain e-mail address.
std::string ReadScoreAddress();

class TFSUBMIT : public Form {
  public:
    TFSUBMIT();
    ~TFSUBMIT() override;

    void FormPaint();
    void btSENDClick();
    void btCANCELClick();
    void btBACKClick();
    void ClearSubmitForm();
    TSubmission Contents() const;

    std::unique_ptr<EditBox> edNAME, edMAIL, ED1, ED2, ED3;
    std::unique_ptr<CheckBox> CB1, CB2, CB3;
    std::unique_ptr<Button> btSEND, btCANCEL, btBACK;
    std::vector<std::unique_ptr<Label>> labels;
};

extern TFSUBMIT* FSUBMIT;
