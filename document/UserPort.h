#pragma once

#include <string>

// The two things the document side asks of the windowing platform: a modal message box and a
// repaint of the whole view. The shell implements it with Qt; tests use a scripted fake.
class UserPort {
public:
    enum class Buttons { Ok, OkCancel };

    virtual ~UserPort() = default;

    // Shows the text modally (captioned with the application title); true when OK was chosen.
    virtual bool ShowMessage(const std::string& text, Buttons buttons) = 0;

    // Invalidates the whole view, background erased, so that the document is drawn again.
    virtual void RequestRepaint() = 0;
};
