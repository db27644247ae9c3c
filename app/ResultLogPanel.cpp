#include "app/ResultLogPanel.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "document/CvorlanDoc.h"

ResultLogPanel::ResultLogPanel(QWidget* parent)
    : QDockWidget(QStringLiteral("Result log"), parent), m_text(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("ResultLogPanel"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Room for a few lines; the document windows keep the rest.
    m_text->setMinimumHeight(m_text->fontMetrics().lineSpacing() * 4);
    setWidget(m_text);
    m_text->installEventFilter(this);
}

bool ResultLogPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        m_text->textCursor().hasSelection()) {
        event->accept();  // the text box copies on the key press that follows
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

void ResultLogPanel::ShowLog(const CvorlanDoc* document) {
    const QString text = document ? QString::fromStdString(document->LogText()) : QString();
    if (document == m_shown && text == m_text->toPlainText()) {
        return;  // keeps the selection and the scroll position
    }
    QScrollBar* bar = m_text->verticalScrollBar();
    // Another document starts at its newest line; the same one keeps a position scrolled back.
    const bool follow = document != m_shown || bar->value() == bar->maximum();
    const int kept = bar->value();
    m_shown = document;
    m_text->setPlainText(text);
    bar->setValue(follow ? bar->maximum() : kept);
}

QString ResultLogPanel::Text() const {
    return m_text->toPlainText();
}

int ResultLogPanel::StartHeight() const {
    return m_text->fontMetrics().lineSpacing() * 8;
}
