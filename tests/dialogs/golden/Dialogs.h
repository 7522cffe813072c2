/*
 * Gathers the expected tables of many dialogs into one array, so that the same checks can run over
 * each of them. An entry ties a form name and a game to functions from that dialog's own header.
 * It holds the functions themselves, not their results, so including this header builds no table;
 * the rows come into being when a function is called. Every entry gives a send table and fills,
 * while the other fields are set only where the dialog has something for them. A new dialog needs
 * its header included above and an entry here.
 */
#pragma once
// The server-variable dialogs the shared suite runs its rows over, by their
// registry names, each with the tables written out for it.
#include "../DialogRows.h"
#include "CoD.h"
#include "CoD2.h"
#include "CoD4.h"
#include "CoD4Gametype.h"
#include "CoD4Perks.h"
#include "CoD5.h"
#include "CoD5Gametype.h"
#include "CoD6.h"
#include "CoD6Gametype.h"
#include "CoD7.h"
#include "CoD7Gametype.h"
#include "CoDAndCoD2Gametype.h"
#include "CoDUO.h"
#include "CoDUOGametype.h"
#include "General.h"

namespace GoldenDialogs {

// The fields are named because entries leave out different ones: General, CoD4 and CoD2Gametype
// give no cases, and only the CoD5, CoD7 and CoDUO gametype dialogs give oneChanges. Each gametype
// dialog supplies everyKey. The initializers must keep the order in which DialogRows::Dialog
// declares its members, or the array does not compile. The game of an entry need not be the game
// of its rows: General stands here under cod4, yet its send table also has rows for cod, coduo,
// cod2 and cod7. The CoD and CoD2 gametype dialogs share one header, told apart by the suffix on
// the function names.
const DialogRows::Dialog kDialogs[] = {
    {.name = "frmDialogGeneral", .game = "cod4", .send = GoldenGeneral::Send, .fills = GoldenGeneral::Fills},
    {.name = "frmDialogCoD",
     .game = "cod",
     .send = GoldenCoD::Send,
     .fills = GoldenCoD::Fills,
     .cases = GoldenCoD::Cases},
    {.name = "frmDialogCoDUO",
     .game = "coduo",
     .send = GoldenCoDUO::Send,
     .fills = GoldenCoDUO::Fills,
     .cases = GoldenCoDUO::Cases},
    {.name = "frmDialogCoD2",
     .game = "cod2",
     .send = GoldenCoD2::Send,
     .fills = GoldenCoD2::Fills,
     .cases = GoldenCoD2::Cases,
     .applies = GoldenCoD2::Applies},
    {.name = "frmDialogCoD4",
     .game = "cod4",
     .send = GoldenCoD4::Send,
     .fills = GoldenCoD4::Fills,
     .applies = GoldenCoD4::Applies},
    {.name = "frmDialogCoD4Perks",
     .game = "cod4",
     .send = GoldenCoD4Perks::Send,
     .fills = GoldenCoD4Perks::Fills,
     .cases = GoldenCoD4Perks::Cases,
     .script = GoldenCoD4Perks::scriptServer,
     .applies = GoldenCoD4Perks::Applies},
    {.name = "frmDialogCoD5",
     .game = "cod5",
     .send = GoldenCoD5::Send,
     .fills = GoldenCoD5::Fills,
     .cases = GoldenCoD5::Cases,
     .applies = GoldenCoD5::Applies},
    {.name = "frmDialogCoD6",
     .game = "cod6",
     .send = GoldenCoD6::Send,
     .fills = GoldenCoD6::Fills,
     .cases = GoldenCoD6::Cases,
     .applies = GoldenCoD6::Applies},
    {.name = "frmDialogCoD7",
     .game = "cod7",
     .send = GoldenCoD7::Send,
     .fills = GoldenCoD7::Fills,
     .cases = GoldenCoD7::Cases},
    {.name = "frmDialogCoD4Gametype",
     .game = "cod4",
     .send = GoldenCoD4Gametype::Send,
     .fills = GoldenCoD4Gametype::Fills,
     .cases = GoldenCoD4Gametype::Cases,
     .script = GoldenCoD4Gametype::scriptListings,
     .applies = GoldenCoD4Gametype::Applies,
     .everyKey = GoldenCoD4Gametype::EveryKey},
    {.name = "frmDialogCoD5Gametype",
     .game = "cod5",
     .send = GoldenCoD5Gametype::Send,
     .fills = GoldenCoD5Gametype::Fills,
     .cases = GoldenCoD5Gametype::Cases,
     .script = GoldenCoD5Gametype::scriptServer,
     .applies = GoldenCoD5Gametype::Applies,
     .everyKey = GoldenCoD5Gametype::EveryKey,
     .oneChanges = GoldenCoD5Gametype::OneChanges},
    {.name = "frmDialogCoD6Gametype",
     .game = "cod6",
     .send = GoldenCoD6Gametype::Send,
     .fills = GoldenCoD6Gametype::Fills,
     .cases = GoldenCoD6Gametype::Cases,
     .script = GoldenCoD6Gametype::scriptServer,
     .applies = GoldenCoD6Gametype::Applies,
     .everyKey = GoldenCoD6Gametype::EveryKey},
    {.name = "frmDialogCoD7Gametype",
     .game = "cod7",
     .send = GoldenCoD7Gametype::Send,
     .fills = GoldenCoD7Gametype::Fills,
     .cases = GoldenCoD7Gametype::Cases,
     .script = GoldenCoD7Gametype::scriptServer,
     .applies = GoldenCoD7Gametype::Applies,
     .everyKey = GoldenCoD7Gametype::EveryKey,
     .oneChanges = GoldenCoD7Gametype::OneChanges},
    {.name = "frmDialogCoDUOGametype",
     .game = "coduo",
     .send = GoldenCoDUOGametype::Send,
     .fills = GoldenCoDUOGametype::Fills,
     .cases = GoldenCoDUOGametype::Cases,
     .script = GoldenCoDUOGametype::scriptServer,
     .applies = GoldenCoDUOGametype::Applies,
     .everyKey = GoldenCoDUOGametype::EveryKey,
     .oneChanges = GoldenCoDUOGametype::OneChanges},
    {.name = "frmDialogCoDGametype",
     .game = "cod",
     .send = GoldenCoDAndCoD2Gametype::SendCoD,
     .fills = GoldenCoDAndCoD2Gametype::FillsCoD,
     .cases = GoldenCoDAndCoD2Gametype::CasesCoD,
     .script = GoldenCoDAndCoD2Gametype::ScriptCoD,
     .applies = GoldenCoDAndCoD2Gametype::AppliesCoD,
     .everyKey = GoldenCoDAndCoD2Gametype::EveryKeyCoD},
    {.name = "frmDialogCoD2Gametype",
     .game = "cod2",
     .send = GoldenCoDAndCoD2Gametype::SendCoD2,
     .fills = GoldenCoDAndCoD2Gametype::FillsCoD2,
     .applies = GoldenCoDAndCoD2Gametype::AppliesCoD2,
     .everyKey = GoldenCoDAndCoD2Gametype::EveryKeyCoD2},
};

} // namespace GoldenDialogs
