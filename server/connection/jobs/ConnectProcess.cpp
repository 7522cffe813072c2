/*
 * Works through the queries of a connect as a step counter that each tick moves on: the even steps
 * up to 10 ask, the odd step after each reads the answer, and 12 completes. The blocks of a tick
 * stand in ascending order and test the counter afresh, so one that raises it can let a later
 * block run in the same tick, while one that lowers it takes effect at the next. Nothing is sent
 * from here; the actions go back to the caller in the order to carry them out. Start must come
 * first, and again after any ending.
 */
#include "server/connection/jobs/ConnectProcess.h"

#include "core/Games.h"
#include "core/modGeneral.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QStringList>

namespace {

using Action = ConnectProcess::Action;
using Kind = ConnectProcess::Action::Kind;

Action act(Kind kind, const QString& text = QString()) {
    return Action{kind, text};
}

std::optional<qint64> wholeNumber(const QString& text) {
    return modGeneral::ReadNumber(text, modGeneral::Rounding::WholeOnly);
}

} // namespace

void ConnectProcess::Start(const Setup& setup) {
    setup_ = setup;
    running_ = true;
    step_ = 0;
    retries_ = 0;
    accessAskedAgain_ = false;
    asked_.clear();
    // The state shown by the window is the starting value: where no answer replaces it, the later
    // steps choose their path by it.
    ranked_ = setup.rankedState;
    antiCheat_ = setup.antiCheatState;
}

void ConnectProcess::Stop() {
    running_ = false;
    step_ = 0;
}

bool ConnectProcess::noAnswer() const {
    return buffer_.isEmpty() || buffer_ == QLatin1String("\r\n");
}

// Ends the process at once, but leaves asked_ as it is, so that the query the connect failed on
// can still be named. A caller must not go on with its step afterwards.
void ConnectProcess::fail(QList<Action>& out, Failure failure) {
    Action a = act(Kind::Failed);
    a.failure = failure;
    out << a;
    Stop();
}

// True means that the connect has just failed and the caller must return.
bool ConnectProcess::refused(QList<Action>& out) {
    switch (Rcon::RefusalIn(buffer_)) {
    case Rcon::Refusal::WrongPassword:
        fail(out, Failure::WrongPassword);
        return true;
    case Rcon::Refusal::NoPassword:
        fail(out, Failure::NoPassword);
        return true;
    case Rcon::Refusal::None:
        break;
    }
    return false;
}

// Nothing came back: up to two more tries from the first step, then the end.
void ConnectProcess::retryOrFail(QList<Action>& out, Failure failure) {
    // The count is shared by the steps that retry: 0, 1 and 2 make three tries in all, and a try
    // spent on the game is gone for the password.
    if (retries_ == 2) {
        fail(out, failure);
        return;
    }
    step_ = 0;
    ++retries_;
}

void ConnectProcess::query(QList<Action>& out, const QString& command) {
    out << act(Kind::Query, command);
    asked_ = command;
    // The old answer must not pass for one to this query.
    buffer_.clear();
}

void ConnectProcess::checkPassword(QList<Action>& out, const QString& value) {
    // It is the whole reply that counts as missing, not the value: a reply with an empty quoted
    // value is an answer and means no password, while an empty reply starts a retry.
    if (noAnswer()) {
        retryOrFail(out, Failure::NoAnswer);
        return;
    }
    if (refused(out)) return;
    out << act(value.isEmpty() || value == QLatin1String("^7") ? Kind::Public : Kind::Protected, value);
}

QList<Action> ConnectProcess::Unanswered() {
    QList<Action> out;
    if (!running_) return out;
    // Ends the connect whatever retries are left; those are counted in Tick alone.
    fail(out, Games::ByCode(setup_.profileGame).knownByProfile ? Failure::NotResponding : Failure::NoAnswer);
    return out;
}

QList<Action> ConnectProcess::Tick(const QString& replyBuffer) {
    QList<Action> out;
    if (!running_) return out;
    buffer_ = replyBuffer;
    const Games::Game& game = Games::ByCode(setup_.profileGame);
    const QString serverCheck = QStringLiteral("ConnectMessageServerCheck");

    // With no switch and an anti-cheat that is on, the ticks run steps 2, 3 (raised to 5), 6, 7,
    // 8, 9, 10, 11 and 12: nine ticks. A ranked server takes four: 2, 3 (raised to 10), 11 and 12.
    ++step_;
    if (step_ == 1) step_ = 2;

    if (step_ == 2) {
        out << act(Kind::Status, serverCheck);
        query(out, game.knownByProfile ? QStringLiteral("sv_ranked") : QStringLiteral("gamename"));
    }

    if (step_ == 3) {
        // Looked for before the value: a refusal is no empty reply, so it would otherwise pass as
        // an answer without the variable and the connect would go on.
        if (refused(out)) return out;
        if (game.knownByProfile) {
            if (noAnswer()) {
                if (retries_ == 2) {
                    fail(out, Failure::NotResponding);
                    return out;
                }
                out << act(Kind::Resend, QStringLiteral("sv_ranked"));
                // For an unranked server without a switch, the 2 added below makes the next tick
                // step 3, which reads the answer to the resend. With a switch the next tick is
                // step 2 and asks anew.
                step_ = 0;
                ++retries_;
            }
            if (const auto v = Rcon::VariableValue(buffer_, QStringLiteral("sv_ranked"))) {
                out << act(Kind::Ranked, *v);
                // A value that is no whole number leaves the state from the setup.
                if (const auto n = wholeNumber(*v)) ranked_ = RankedFromNumber(*n);
            }
            out << act(Kind::DetectGame, QLatin1String(game.gamename));
        } else if (const auto v = Rcon::VariableValue(buffer_, QStringLiteral("gamename"))) {
            out << act(Kind::DetectGame, *v);
            // An empty answer names no game: the next tick asks again.
            if ((v->isEmpty() || *v == QLatin1String("\r\n")) && retries_ != 2) {
                step_ = 1;
                ++retries_;
                return out;
            }
        }
        // An Admin Control file with a switch asks for it first, at the next tick.
        if (!setup_.accessCheck) {
            if (ranked_ == RankedState::Ranked) {
                // A ranked server has no game password and runs VAC: straight
                // to the screenshot question.
                checkPassword(out, QString());
                // After a failure nothing may follow the Failed action, and the step must stay 0.
                if (!running_) return out;
                out << act(Kind::Vac, QStringLiteral("1"));
                antiCheat_ = AntiCheatState::On;
                out << act(Kind::StatusQuery);
                // 3 + 7 = 10: the screenshot question below goes out in this same tick, which
                // needs the anti-cheat state set to On first.
                step_ += 7;
            } else {
                // 3 + 2 = 5, a step that does nothing without a switch; the next tick is 6, the
                // password query.
                step_ += 2;
            }
        }
    }

    if (step_ == 4) {
        out << act(Kind::Status, QStringLiteral("ConnectMessageAccessCheck"));
        query(out, QStringLiteral("codvn_") + setup_.fileId);
    }

    if (step_ == 5 && setup_.accessCheck) {
        if (refused(out)) return out;
        if (noAnswer() && !accessAskedAgain_) {
            // A lost datagram must not skip the owner's switch: ask once more.
            accessAskedAgain_ = true;
            // The next tick is step 4 again. The flag is reset only by Start, so a second silence
            // lets the connect go on to step 6.
            step_ = 3;
        } else if (const auto v = Rcon::VariableValue(buffer_, QStringLiteral("codvn_") + setup_.fileId);
                   v && *v == QLatin1String("0")) {
            // Only the exact value "0" denies access; a missing variable or any other value lets
            // the connect go on.
            fail(out, Failure::AccessDenied);
            return out;
        }
    }

    if (step_ == 6) {
        out << act(Kind::Status, serverCheck);
        query(out, QStringLiteral("g_password"));
    }

    if (step_ == 7) {
        // Without a quoted value the whole reply goes to the check, where the
        // server's refusal lines are.
        checkPassword(out, Rcon::VariableValue(buffer_, QStringLiteral("g_password")).value_or(buffer_));
        // A retry leaves the process running with the step at 0: no block below matches, and the
        // next tick asks for the game again.
        if (!running_) return out;
    }

    if (step_ == 8) {
        switch (game.antiCheat) {
        case Games::AntiCheat::NotApplicable:
            out << act(Kind::AntiCheat, QStringLiteral("2"));
            antiCheat_ = AntiCheatState::NotAvailable;
            // Nothing to ask, so step 9 is passed over and step 10 runs in this tick.
            step_ = 10;
            break;
        case Games::AntiCheat::Vac:
            out << act(Kind::Status, QStringLiteral("ConnectMessagePBCheck"));
            query(out, QStringLiteral("sv_vac"));
            break;
        case Games::AntiCheat::PunkBuster:
            out << act(Kind::Status, QStringLiteral("ConnectMessagePBCheck"));
            query(out, QStringLiteral("sv_punkbuster"));
            break;
        }
    }

    if (step_ == 9) {
        if (refused(out)) return out;
        const bool vac = game.antiCheat == Games::AntiCheat::Vac;
        if (const auto v = Rcon::VariableValue(buffer_, vac ? QStringLiteral("sv_vac")
                                                            : QStringLiteral("sv_punkbuster"))) {
            if (vac) {
                out << act(Kind::Vac, *v);
                antiCheat_ = *v == QLatin1String("1") ? AntiCheatState::On : AntiCheatState::Off;
            } else {
                out << act(Kind::PunkBuster, *v);
                // A value that names no state keeps the one known before.
                if (const auto state = AntiCheatFromValue(*v)) antiCheat_ = *state;
            }
        }
    }

    if (step_ == 10) {
        if (antiCheat_ == AntiCheatState::Unknown || antiCheat_ == AntiCheatState::Off)
            step_ = 12;
        else
            query(out, QStringLiteral("PB_SV_AutoSs"));
    }

    if (step_ == 11) {
        if (refused(out)) return out;
        // Without an answer that says the state, the window keeps the one it has.
        if (const auto on = Rcon::AutoScreenshotsState(buffer_)) {
            Action a = act(Kind::AutoScreenshots);
            a.flag = *on;
            out << a;
        }
    }

    if (step_ == 12) {
        out << act(Kind::Completed);
        Stop();
    }
    return out;
}
