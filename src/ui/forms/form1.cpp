// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/form1.h"

#include "ui/forms/fonts.h"
#include "ui/forms/form2.h"
#include "ui/forms/program_window.h"
#include "ui/forms/twips.h"

#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace zefira {

namespace {

QLabel* titleLabel(QWidget* parent, const QString& text, QRect place, double points)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(windowFont("Arial Unicode MS", points, true, true));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* titleButton(QWidget* parent, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setFont(windowFont("Arial Unicode MS", 15.75, true, true));
    // Return and Enter press the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}

// The logo, rendered for its frame at build time at 1x and 2x as bare pixels
// in QImage's own format, so that nothing decodes or converts them (a PNG
// costs the browser's start some 10 ms); only the one the screen wants is
// read. At any other ratio it is scaled once to the frame's device pixels:
// bilinear down to half its size, a fraction of the time of Qt's smooth
// scaling and as sharp there.
QPixmap logoPixmap(QSize frame, qreal ratio)
{
    const int scale = ratio > 1 ? 2 : 1;
    QImage image
        = barePixels(scale > 1 ? QStringLiteral(":/logo@2x.argb32") : QStringLiteral(":/logo.argb32"), frame * scale);
    if (image.isNull())
        return {};
    const QSize device = frame * ratio;
    if (device.isEmpty())
        return {};
    if (device != image.size()) {
        if (device.width() * 2 < image.width()) {
            image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else {
            QImage scaled(device, QImage::Format_ARGB32_Premultiplied);
            scaled.fill(Qt::transparent);
            QPainter painter(&scaled);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(scaled.rect(), image);
            painter.end();
            image = std::move(scaled);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

Form1::Form1()
{
    setUpProgramWindow(*this);

    auto* logo = new QLabel(this);
    logo->setGeometry(twipsRect(4560, 0, 2040, 1800));
    logo->setPixmap(logoPixmap(logo->size(), logo->devicePixelRatioF()));
    logo->setScaledContents(true);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setAccessibleName(QStringLiteral("Logotipo de Zefira"));
    Image1 = logo;

    Label1 = titleLabel(this, QStringLiteral("Escuela de Ciencias\nDepartamento de Física\nCinemática"),
                        twipsRect(2160, 1920, 6855, 1695), 21.75);
    Label1->setWordWrap(true);
    Label2 = titleLabel(this, QStringLiteral("\"Zefira\""), twipsRect(480, 4080, 9855, 1335), 26.25);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label2->setPalette(blue);
    Label3 = titleLabel(this, QStringLiteral("Laboratorio virtual"), twipsRect(3120, 5880, 4815, 615), 18);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));

    Command1 = titleButton(this, QStringLiteral("Salir"), twipsRect(600, 6840, 2895, 855));
    Command2 = titleButton(this, QStringLiteral("Continuar"), twipsRect(7320, 6840, 2895, 855));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    setTabOrder(Command1, Command2);
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
}

Form1::~Form1() = default;

void Form1::showCentred()
{
    centreOnScreen(*this);
    show();
}

void Form1::Command1_Click()
{
    endProgram();
}

void Form1::Command2_Click()
{
    hide();
    // Created on its first showing; afterwards it comes back as it was hidden.
    if (!form2_) {
        form2_ = std::make_unique<Form2>(*this);
        centreOnScreen(*form2_);
    }
    form2_->show();
    form2_->activateWindow();
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    endProgram();
}

} // namespace zefira
