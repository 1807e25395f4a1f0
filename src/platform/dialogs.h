// Message boxes: a plain notice, a Yes/No question and the default error box. On the game screen
// they are the window layer's own modal box (Enter answers OK or Yes, Escape No); before a screen
// exists, Qt's message box. A hook set in their place sees every message and answers the
// questions (tests).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

enum class MessageKind { Notice, YesNo, Error };

// Receives every message; its result answers a Yes/No question (true is Yes) and is ignored
// for the other kinds.
using MessageHook = std::function<bool(MessageKind kind, const std::string& text)>;

// An empty hook puts the real message boxes back.
void SetMessageHook(MessageHook hook);

void ShowMessage(const std::string& text);
bool AskYesNo(const std::string& text);
// The box the dispatcher shows for an error that abandoned a handler.
void ShowErrorBox(const std::string& text);
// An error box with the text exactly as given (no full stop added).
void ShowErrorText(const std::string& text);

// Records every message while it lives and answers questions with `answer`.
class MessageRecorder {
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<std::pair<MessageKind, std::string>> messages;
    bool answer = true;

    // The texts of one kind, in order.
    std::vector<std::string> Texts(MessageKind kind) const;
};
