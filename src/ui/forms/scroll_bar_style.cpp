// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/scroll_bar_style.h"

#include "ui/forms/twips.h"

#include <QCoreApplication>
#include <QProxyStyle>

namespace zefira {

namespace {

class ClassicScrollBarStyle : public QProxyStyle {
public:
    ClassicScrollBarStyle() : QProxyStyle(QStringLiteral("Windows")) {}

    // A thumb as long as the bar is high, whatever the range.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ScrollBarSliderMin)
            return px(255);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

QStyle* scrollBarStyle()
{
    static QStyle* const style = [] {
        QStyle* s = new ClassicScrollBarStyle;
        s->setParent(QCoreApplication::instance());
        return s;
    }();
    return style;
}

} // namespace zefira
