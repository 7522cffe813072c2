#pragma once
// The colours of the ribbon and its backstage. A look is a section of a
// style file in our INI layout (Styles/<family>.ini, one key per colour).
#include <QColor>
#include <QString>

#include <functional>

struct RibbonStyle {
    QColor frame{0xdf, 0xe9, 0xf5};        // quick-access and tab row
    QColor tabText{0x1e, 0x39, 0x5b};      // tabs and quick-access bar on the frame
    QColor text{0x1e, 0x39, 0x5b};         // the selected tab and the controls
    QColor tabSelected{0xff, 0xff, 0xff};  // the selected tab and the group area
    QColor groups{0xf3, 0xf7, 0xfc};       // group background
    QColor groupBorder{0xb9, 0xc9, 0xda};  // group frame and separators
    QColor groupCaption{0x3e, 0x6a, 0xaa}; // group caption text
    QColor highlight{0xfc, 0xe8, 0xa9};    // hovered controls
    QColor systemButton{0x2b, 0x57, 0x9a}; // the "File" button
    QColor systemButtonText{0xff, 0xff, 0xff};
    QColor backstageList{0xdf, 0xe9, 0xf5}; // the backstage's item column
    QColor backstagePane{0xff, 0xff, 0xff}; // the backstage's page area
    QColor backstageSelected{0xa8, 0xc9, 0xee};

    bool operator==(const RibbonStyle&) const = default;

    // Reads a look through value (the colour text stored under a key, empty
    // when there is none). Keys that are missing keep the colours of base; a
    // look with no colour at all is no look (false).
    static bool Load(const std::function<QString(const QString& key)>& value, const RibbonStyle& base,
                     RibbonStyle* out);

    QString barStyleSheet() const;
    QString backstageStyleSheet() const;
};
