#pragma once
// The palettes a desktop gives a program: Fusion's own light one and a usual dark one
// (grey windows, darker boxes, white text), for the tests of colours and contrast and
// for looking at windows in both (ZEFO_RENDER_PALETTE=dark, see TestMain.cpp).

#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace quarn::test {

inline QPalette lightPalette()
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

inline QPalette darkPalette()
{
    QPalette p = lightPalette();
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), dim(0x80, 0x80, 0x80);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, window);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ToolTipBase, base);
        p.setColor(g, QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(g, QPalette::Midlight, QColor(0x45, 0x45, 0x45));
        p.setColor(g, QPalette::Mid, QColor(0x25, 0x25, 0x25));
        p.setColor(g, QPalette::Dark, QColor(0x20, 0x20, 0x20));
        p.setColor(g, QPalette::Shadow, QColor(0x10, 0x10, 0x10));
        p.setColor(g, QPalette::Link, QColor(0x6a, 0xb0, 0xff));
        p.setColor(g, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        const QColor text = g == QPalette::Disabled ? dim : QColor(Qt::white);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::ToolTipText, Qt::white);
        p.setColor(g, QPalette::PlaceholderText, dim);
    }
    return p;
}

} // namespace quarn::test
