#include "server/connection/jobs/Announcement.h"

#include "platform/App.h"

namespace Announcement {

namespace {

// In a pattern: %N the short name, %V the version, %T the text, %A the
// admin's name.
struct Row {
    Form form;
    const char* pattern;
};

constexpr Row kRows[] = {
    {Form::Tag, "%N %V"},
    {Form::Lead, "^7%N %V ^4||^7 %T"},
    {Form::UntaggedLead, "^4||^7 %T"},
    {Form::AdminLead, "%N %V^4[^7%A^4]: ^7%T"},
    {Form::InfoAnswerLead, "^7%N %V ^4|| %T"},
    {Form::WelcomeLead, "^7%N %V ^4|| ^7%T"},
    {Form::NextMap, "say \"^7%N %V ^4|| %T\""},
    {Form::NextMapUntagged, "say \"^4%T\""},
    {Form::MessagingCentre, "Say \"%N %V ^4|| ^7%T\""},
    {Form::MessagingCentreUntagged, "Say \"%T\""},
    {Form::Joining, "Say \"%T is joining the server via ^4%N ^7%V\""},
    {Form::CurrentTime, "say ^7%N %V ^4|| ^7Current time is ^4%T"},
};

const char* patternOf(Form form) {
    for (const Row& row : kRows)
        if (row.form == form) return row.pattern;
    return "";
}

} // namespace

QString Text(Form form, const QString& text, const QString& admin) {
    // One pass over the pattern: a "%N" in the text or the name stays as it is.
    const QLatin1String pattern(patternOf(form));
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i].toLatin1();
        const char next = i + 1 < pattern.size() ? pattern[i + 1].toLatin1() : '\0';
        if (c != '%' || !next) {
            out += QLatin1Char(c);
            continue;
        }
        ++i;
        switch (next) {
        case 'N':
            out += QLatin1String(App::ShortName);
            break;
        case 'V':
            out += QLatin1String(App::Version);
            break;
        case 'T':
            out += text;
            break;
        case 'A':
            out += admin;
            break;
        default:
            out += QLatin1Char(c);
            out += QLatin1Char(next);
            break;
        }
    }
    return out;
}

} // namespace Announcement
