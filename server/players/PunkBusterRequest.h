#pragma once
// What a player list asks of the PunkBuster dialogs: which dialog, in which
// mode, and the fields its opener fills in. The window that asks emits it;
// the dialogs live above the server window and are opened where the main
// window connects its server windows.
#include <QString>

#include <optional>

struct PunkBusterDialogRequest {
    enum class Dialog {
        KickBan,         // frmPunkbusterKickBan
        BanMultiple,     // frmPunkbusterBanMultiple
        Powerpoints,     // frmPunkbusterPWP
        Unban,           // frmPunkbusterUnban
        PlayerlistUnban, // frmDialogPlayerlistUnban
        Screenshot       // frmPunkbusterDownloading, right after the request
    };
    // The presentations of frmPunkbusterKickBan.
    enum class Mode { Kick, Ban, GuidBan };

    Dialog dialog = Dialog::KickBan;
    Mode mode = Mode::Kick;
    // The player: slot, GUID, name, address (address and port).
    QString clientnumber{}, guid{}, name{}, address{};
    // frmPunkbusterPWP: the points its slider starts at.
    int power = 0;
    // frmPunkbusterBanMultiple: the reason; nothing keeps the one it has.
    std::optional<QString> reason{};
};
