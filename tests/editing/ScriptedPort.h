#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "document/UserPort.h"

// A port that never blocks: it records every box and repaint request in one trace, in order,
// and answers each OK/Cancel question with the next scripted answer (true = OK). A box with
// only an OK button needs no answer. A question beyond the script fails the test and is
// answered Cancel.
//
// Trace entries: "? text" for an OK/Cancel question, "! text" for an OK box, "repaint".
class ScriptedPort : public UserPort {
public:
    void Script(std::vector<bool> answers) { m_answers.assign(answers.begin(), answers.end()); }

    bool ShowMessage(const std::string& text, Buttons buttons) override {
        if (buttons == Buttons::Ok) {
            m_trace.push_back("! " + text);
            return true;
        }
        m_trace.push_back("? " + text);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unscripted question: " << text;
            return false;
        }
        const bool ok = m_answers.front();
        m_answers.pop_front();
        return ok;
    }

    void RequestRepaint() override {
        m_trace.push_back("repaint");
        ++m_repaints;
    }

    const std::vector<std::string>& Trace() const { return m_trace; }
    int Repaints() const { return m_repaints; }
    int UnusedAnswers() const { return static_cast<int>(m_answers.size()); }

private:
    std::deque<bool> m_answers;
    std::vector<std::string> m_trace;
    int m_repaints = 0;
};
