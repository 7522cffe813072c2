#pragma once
// How each engine prints the answer to a query for one variable, and how its
// rcon buffer turns prints into datagrams: written from the engines' public
// print code, one row per form, so that every test of a reader speaks the
// forms real servers print.
//
// The rcon buffer: each print call is appended to the buffer; when the next
// call would not fit, the buffer is sent first; a call longer than the
// buffer is cut to it and loses the rest (ioquake3 code/qcommon/common.c
// Com_Printf into the redirect of code/server/sv_main.c SVC_RemoteCommand,
// SV_OUTPUTBUF_LENGTH 1,008 bytes; CoD4X's redirect holds 1,024 bytes).
#include "FakeGameServer.h"

#include <QByteArray>
#include <QList>

namespace EnginePrints {

enum class Form {
    // ioquake3 code/qcommon/cvar.c Cvar_Print: `"%s" is:"%s^7"`, then
    // `, the default` (the value is the default) or ` default:"%s^7"`, then
    // the line end: three prints.
    IdTech3,
    // The re-implemented CoD2 server's Dvar_Command and the stock CoD4
    // server: `"%s" is: "%s^7" default: "%s^7"\n` in one print.
    IwEngine,
    // CoD4X src/cvar.c Cvar_Command, a variable registered with a
    // description: `"%s" is: "%s^7" default: "%s^7" info: "%s^7"\n` in one print.
    Cod4x,
    // The same for a variable made by "set": no info.
    Cod4xSet,
};

struct FormRow {
    Form form;
    const char* name;
    int bufferBytes;
};

inline const QList<FormRow>& Forms() {
    static const QList<FormRow> rows{
        {Form::IdTech3, "id Tech 3", 1008},
        {Form::IwEngine, "IW engine", 1024},
        {Form::Cod4x, "CoD4X", 1024},
        {Form::Cod4xSet, "CoD4X, made by set", 1024},
    };
    return rows;
}

inline const FormRow& RowOf(Form form) {
    for (const FormRow& row : Forms())
        if (row.form == form) return row;
    return Forms().first();
}

// The prints of the answer to a query for `name`, in the engine's form.
inline QList<QByteArray> AnswerPrints(Form form, const QByteArray& name, const QByteArray& value,
                                      const QByteArray& defaultValue = "",
                                      const QByteArray& info = "Some description") {
    switch (form) {
    case Form::IdTech3: {
        const QByteArray tail =
            value == defaultValue ? QByteArray(", the default") : " default:\"" + defaultValue + "^7\"";
        return {"\"" + name + "\" is:\"" + value + "^7\"", tail, "\n"};
    }
    case Form::IwEngine:
        return {"\"" + name + "\" is: \"" + value + "^7\" default: \"" + defaultValue + "^7\"\n"};
    case Form::Cod4x:
        return {"\"" + name + "\" is: \"" + value + "^7\" default: \"" + defaultValue + "^7\" info: \"" +
                info + "^7\"\n"};
    case Form::Cod4xSet:
        return {"\"" + name + "\" is: \"" + value + "^7\" default: \"" + defaultValue + "^7\"\n"};
    }
    return {};
}

// The datagrams of these prints through the form's rcon buffer.
inline QList<FakeGameServer::Reply> Datagrams(Form form, const QList<QByteArray>& prints) {
    return FakeGameServer::PrintedThroughBuffer(prints, RowOf(form).bufferBytes);
}

// The datagrams of an answer with other prints before and after it.
inline QList<FakeGameServer::Reply> Answer(Form form, const QByteArray& name, const QByteArray& value,
                                           const QList<QByteArray>& before = {},
                                           const QList<QByteArray>& after = {}) {
    return Datagrams(form, before + AnswerPrints(form, name, value) + after);
}

// How many characters of value fill the buffer with the answer's first
// print exactly (ends at the buffer's end with its closing quote).
inline int FillingValueLength(Form form, const QByteArray& name) {
    const QList<QByteArray> prints = AnswerPrints(form, name, "");
    return RowOf(form).bufferBytes - 1 - int(prints.first().size());
}

} // namespace EnginePrints
