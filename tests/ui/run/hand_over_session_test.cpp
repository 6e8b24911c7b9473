#include "run_windows_fixture.h"

#include "app/program_state.h"
#include "frame/folder_layout.h"
#include "platform/single_instance.h"
#include "ui/interactive_session.h"

#include <thread>

namespace sonwick::test {

// The running instance's side of a second start: every name of one
// hand-over becomes a row of the file list.
TEST(HandOverSessionTest, EveryHandedOverNameBecomesARow)
{
    testApplication();
    CloseLangFile();
    TempEnvironment env;
    const FolderLayout layout = portableProgramIn(env);
    SingleInstance instance(layout.executable);
    ASSERT_TRUE(instance.claim());
    ASSERT_TRUE(instance.listen()) << instance.errorString().toStdString();
    InteractiveSession session(LoadProgramState(layout, {}), &instance);
    session.show();

    const QStringList names = {env.filePath(QStringLiteral("one.wav")),
                               env.filePath(QStringLiteral("two c.mp3"))};
    for (const QString &name : names)
        writeFile(name, "RIFF");
    bool handedOver = false;
    // A second start waits for the answer, so it cannot share this thread.
    std::thread second([&] {
        handedOver =
            SingleInstance::handOver(layout.executable, names.join(u'\n')) == HandOverResult::Delivered;
    });
    const FileListModel &list = *session.mainWindow().fileList();
    const bool listed = QTest::qWaitFor([&] { return list.count() == 2; }, 20000);
    second.join();
    EXPECT_TRUE(handedOver);
    ASSERT_TRUE(listed);
    EXPECT_EQ(QStringList({list.fullPath(0), list.fullPath(1)}), names);
}

} // namespace sonwick::test
