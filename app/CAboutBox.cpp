#include "app/CAboutBox.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/AppStrings.h"

namespace {

// Dialog units: a quarter of the font's average character width across, an eighth of its
// height down.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font)
        : m_x(QFontMetrics(font).averageCharWidth()), m_y(QFontMetrics(font).height()) {}
    QRect Rect(int x, int y, int width, int height) const {
        return {x * m_x / 4, y * m_y / 8, width * m_x / 4, height * m_y / 8};
    }

private:
    int m_x;
    int m_y;
};

}  // namespace

CAboutBox::CAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QString::fromLatin1(AppStrings::kAboutCaption));
    setModal(true);
    const DialogUnits units(font());
    setFixedSize(units.Rect(0, 0, 235, 55).size());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    const QRect iconBox = units.Rect(11, 17, 20, 20);
    icon->setGeometry(iconBox);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/vorlan-48.png"))
                        .pixmap(std::min(iconBox.width(), iconBox.height())));

    auto* version = new QLabel(QString::fromLatin1(AppStrings::kAboutVersion), this);
    version->setObjectName(QStringLiteral("version"));
    version->setTextFormat(Qt::PlainText);  // no mnemonic or markup processing
    version->setGeometry(units.Rect(40, 10, 119, 8));

    auto* secondLine = new QLabel(QString::fromLatin1(AppStrings::kAboutSecondLine), this);
    secondLine->setObjectName(QStringLiteral("secondLine"));
    secondLine->setTextFormat(Qt::PlainText);
    secondLine->setGeometry(units.Rect(40, 25, 119, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setGeometry(units.Rect(178, 7, 50, 16));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
