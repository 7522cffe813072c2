#include "server/messaging/PBTaskMessagesPage.h"

#include "core/ListRows.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "platform/Prompt.h"
#include "server/connection/model/ServerConnection.h"
#include "server/messaging/QuietRead.h"
#include "server/messaging/modMessagingCenter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using modFormControls::Named;
using modFormControls::NamedLabel;
namespace mc = modMessagingCenter;

namespace {

const QString kNoTasks = QStringLiteral("No tasks set on the server!");
const QString kTasksMissing = QStringLiteral("The task list did not arrive. Press Get Tasks again.");

QPushButton* button(const char* name, const QString& caption, int width) {
    auto* b = Named(new QPushButton(caption), name);
    b->setFixedSize(width, 25);
    return b;
}

} // namespace

PBTaskMessagesPage::PBTaskMessagesPage(ServerConnection* connection) : connection_(connection) {
    setObjectName(QStringLiteral("pagePBTaskMessages"));
    auto* v = new QVBoxLayout(this);
    lv1 = modFormControls::NewListView("lv1");
    lv1->setSelectionMode(QAbstractItemView::SingleSelection);
    lv1->setColumnCount(4);
    lv1->installEventFilter(this);
    // The columns' captions follow the language.
    const auto text = [](const char* key, const char* english) {
        return modMultiLanguage::Text(QStringLiteral("frmDialogMessagingCenter"), QLatin1String(key),
                                      QString::fromLatin1(english));
    };
    lv1->setHeaderLabels({text("lvPBTaskCHSlot", "Slot #"), text("lvPBTaskCHFirst", "First (sec)"),
                          text("lvPBTaskCHEvery", "Every (sec)"), text("lvPBTaskCHCommand", "Command")});
    v->addWidget(lv1, 1);
    auto* row = new QHBoxLayout;
    cmdDeleteTask = button("cmdDeleteTask", QStringLiteral("Delete"), 113);
    cmdDeleteAll = button("cmdDeleteAll", QStringLiteral("Delete All"), 113);
    lblPBNoTasksSet = NamedLabel("lblPBNoTasksSet", "No tasks set on the server!");
    lblPBNoTasksSet->hide();
    pbGetTasks = Named(new QProgressBar, "pbGetTasks");
    pbGetTasks->setRange(0, 100);
    pbGetTasks->setValue(0);
    pbGetTasks->hide(); // it only counts the reading's ticks
    cmdGetTasks = button("cmdGetTasks", QStringLiteral("Get Tasks"), 153);
    row->addWidget(cmdDeleteTask);
    row->addWidget(cmdDeleteAll);
    row->addStretch(1);
    row->addWidget(lblPBNoTasksSet);
    row->addWidget(cmdGetTasks);
    v->addLayout(row);
    connect(cmdGetTasks, &QPushButton::clicked, this, &PBTaskMessagesPage::cmdGetTasks_Click);
    connect(cmdDeleteTask, &QPushButton::clicked, this, &PBTaskMessagesPage::cmdDeleteTask_Click);
    connect(cmdDeleteAll, &QPushButton::clicked, this, &PBTaskMessagesPage::cmdDeleteAll_Click);

    tmrGetTasks.setInterval(1000);
    tmrNoTasks.setInterval(5000);
    connect(&tmrGetTasks, &QTimer::timeout, this, &PBTaskMessagesPage::tmrGetTasks_Timer);
    connect(&tmrNoTasks, &QTimer::timeout, this, [this] {
        lblPBNoTasksSet->hide();
        tmrNoTasks.stop();
    });
}

PBTaskMessagesPage::~PBTaskMessagesPage() {
    // Its read ends while it is whole, saying nothing to a page that goes.
    if (tasks_) tasks_->disconnect(this);
    RconAction::CancelAllOf(this);
}

bool PBTaskMessagesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lv1 && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        const int width = lv1->viewport()->width();
        const double shares[] = {0.1, 0.15, 0.15, 0.55};
        for (int c = 0; c < 4; ++c)
            lv1->setColumnWidth(c, int(shares[c] * width));
    }
    return QWidget::eventFilter(watched, event);
}

void PBTaskMessagesPage::cmdGetTasks_Click() {
    // The answer comes quietly: the console keeps what it showed, and the
    // list is read from this query's answer alone. A query still awaited
    // is withdrawn, unheard.
    if (tasks_) {
        tasks_->disconnect(this);
        tasks_->Cancel();
    }
    tasksReply_.clear();
    lv1->clear();
    pbGetTasks->setValue(0);
    // Read a second after the query left, or a second from now when it did
    // not go out (the list then did not arrive).
    RconRequest question;
    question.command = QStringLiteral("pb_sv_tlist");
    question.query = true;
    // Colour codes kept: a task's command shows them as it was set.
    question.colours = RconRequest::Colours::Kept;
    auto* read = new QuietRead(*connection_, this, question);
    tasks_ = read;
    connect(read, &QuietRead::left, this, [this] { tmrGetTasks.start(); });
    connect(read, &RconAction::ended, this, [this](const RconAction::Result& result) {
        tasksReply_ = result.reply.text;
        if (!RconAction::WentOut(result)) tmrGetTasks.start();
    });
    read->Start();
}

void PBTaskMessagesPage::tmrGetTasks_Timer() {
    pbGetTasks->setValue(pbGetTasks->value() + 1);
    if (pbGetTasks->value() == 1) {
        // The parser reads text as the console shows it: LF line ends.
        const QString answer = QString(tasksReply_).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const mc::TaskList list = mc::ParseTaskList(answer);
        for (const mc::Task& task : list.tasks)
            lv1->addTopLevelItem(
                new QTreeWidgetItem(QStringList{task.slot, task.first, task.every, task.command}));
        if (!list.headerFound)
            showNoTasks(kTasksMissing);
        else if (list.tasks.isEmpty())
            showNoTasks(kNoTasks);
    }
    tmrGetTasks.stop();
    pbGetTasks->setValue(0);
}

void PBTaskMessagesPage::showNoTasks(const QString& text) {
    lblPBNoTasksSet->setText(text);
    lblPBNoTasksSet->show();
    tmrNoTasks.start();
}

void PBTaskMessagesPage::cmdDeleteTask_Click() {
    QTreeWidgetItem* row = ListRows::SelectedRow(lv1);
    if (!row) return;
    const QString slot = row->text(0);
    // The row goes only with a command that went out; the list may have
    // been read anew before the answer.
    connect(connection_->SendCommand(QStringLiteral("pb_sv_taskdel ") + slot), &AskedRequest::ended, this,
            [this, slot](const RconReply& reply) {
                if (reply.sent != RconSent::Yes) return;
                const QList<QTreeWidgetItem*> rows = lv1->findItems(slot, Qt::MatchExactly, 0);
                if (!rows.isEmpty()) delete rows.first();
            });
}

void PBTaskMessagesPage::cmdDeleteAll_Click() {
    if (!Prompt::Confirm(QStringLiteral("Are you sure you want to delete all tasks?"))) return;
    connect(connection_->SendCommand(QStringLiteral("pb_sv_taskempty")), &AskedRequest::ended, this,
            [this](const RconReply& reply) {
                if (reply.sent == RconSent::Yes) lv1->clear();
            });
}
