#pragma once
// A test's way to ask the server and have the answer at hand: asks through
// the window's connection and runs the program (stepping the time where the
// test steps it) until the question has ended. The program itself never
// waits like this: it goes on from done.
#include "TestWait.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconQueue.h"

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// Asks now, in the conversation in progress (unless the request names one),
// as a page of the window asks a question it needs at once; done hears its
// ending.
inline AskedRequest* AskNow(ServerConnection& connection, RconRequest request,
                            std::function<void(const RconReply&)> done = {}) {
    if (request.conversation.serial == 0) request.conversation = connection.Conversation();
    AskedRequest* asked = connection.Ask(std::move(request));
    if (done) QObject::connect(asked, &AskedRequest::ended, asked, std::move(done));
    return asked;
}

inline RconReply AskAndWait(ServerConnection& connection, RconRequest request, int timeoutMs = 20000) {
    auto heard = std::make_shared<std::optional<RconReply>>();
    QPointer<ServerConnection> alive(&connection);
    AskNow(connection, std::move(request), [heard](const RconReply& reply) { *heard = reply; });
    if (TestWait::Stepped()) {
        // The test moves the time: in short steps, so that the reply or the
        // silence comes about when it would.
        RconQueue& queue = RconQueue::Instance();
        TestWait::WaitSeconds(0);
        while (!*heard && alive) {
            const qint64 next = queue.NextEventMs();
            if (next < 0) break;
            TestWait::WaitSeconds(double(std::clamp<qint64>(next - queue.NowMs(), 1, 50)) / 1000.0);
        }
    } else {
        (void)QTest::qWaitFor([&] { return heard->has_value() || !alive; }, timeoutMs);
    }
    if (*heard) return **heard;
    RconReply gone;
    gone.sent = RconSent::Failed;
    return gone;
}
