// The local stand-in keeps the real service's timing: answers come on later frames, a fetch takes
// its latency, fetched values wait for activation, and activated values outlive the run.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/Log.h"
#include "support/HangGuard.h"
#include "support/OddFiles.h"
#include "support/PermissionsApply.h"
#include "support/RemoteConfigTestSupport.h"

namespace {

using Platform::RemoteConfigService;
using Platform::RemoteConfigValue;
using LocalServiceTest = RemoteConfigTestSupport::RemoteConfigTest;

TEST_F(LocalServiceTest, TheDependencyCheckAnswersOnTheNextFrame) {
  std::optional<RemoteConfigService::DependencyStatus> answer;
  _service->CheckAndFixDependencies([&](auto status) { answer = status; });
  EXPECT_FALSE(answer);  // never inside the call
  RunFrames(1);
  EXPECT_EQ(answer, RemoteConfigService::DependencyStatus::Available);

  answer.reset();
  _service->SetDependencyStatus(RemoteConfigService::DependencyStatus::UnavailableOther);
  _service->CheckAndFixDependencies([&](auto status) { answer = status; });
  RunFrames(1);
  EXPECT_EQ(answer, RemoteConfigService::DependencyStatus::UnavailableOther);
}

TEST_F(LocalServiceTest, FetchedValuesApplyOnlyOnceActivated) {
  _service->SetDefaults({{"A", int64_t{1}}, {"B", std::string("x")}}, {});
  WriteServerValues(R"({"A": 2, "C": 0.5, "D": true, "E": null})");
  std::optional<bool> fetched, activated;
  Platform::Log::Capture log;
  _service->Fetch(0.0, [&](bool ok) { fetched = ok; });
  RunFor(Platform::RemoteConfigLocalService::DEFAULT_FETCH_LATENCY - 0.05);
  EXPECT_FALSE(fetched);  // still on its way
  RunFor(0.1);
  ASSERT_EQ(fetched, true);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "\"E\""));  // named and skipped
  EXPECT_EQ(_service->GetValue("A").LongValue(), 1);
  EXPECT_EQ(_service->GetValue("A").GetSource(), RemoteConfigValue::Source::Default);

  _service->Activate([&](bool ok) { activated = ok; });
  RunFrames(1);
  EXPECT_EQ(activated, true);
  EXPECT_EQ(_service->GetValue("A").LongValue(), 2);
  EXPECT_EQ(_service->GetValue("A").GetSource(), RemoteConfigValue::Source::Remote);
  EXPECT_EQ(_service->GetValue("B").StringValue(), "x");
  EXPECT_EQ(_service->GetValue("C").DoubleValue(), 0.5);
  EXPECT_TRUE(_service->GetValue("D").BooleanValue());
  EXPECT_EQ(_service->GetValue("Z").GetSource(), RemoteConfigValue::Source::Static);

  _service->Activate([&](bool ok) { activated = ok; });  // nothing new to activate
  RunFrames(1);
  EXPECT_EQ(activated, false);
}

TEST_F(LocalServiceTest, AMissingOrBadServerFileIsAFailedFetch) {
  const struct {
    const char* what;
    const char* content;  // nullptr: no file
    bool warned;
  } cases[] = {{"no file", nullptr, false}, {"not JSON", "{\"A\": ", true}, {"not an object", "[1, 2]", true}};
  for (const auto& c : cases) {
    const std::string path = _dir.File(std::string(Platform::RemoteConfigLocalService::SERVER_VALUES_FILE_NAME));
    std::filesystem::remove(path);
    if (c.content) WriteServerValues(c.content);
    Platform::Log::Capture log;
    std::optional<bool> fetched;
    _service->Fetch(0.0, [&](bool ok) { fetched = ok; });
    RunFor(0.5);
    EXPECT_EQ(fetched, false) << c.what;
    EXPECT_EQ(log.Contains(Platform::Log::Level::Warning, path), c.warned) << c.what;
  }
}

TEST_F(LocalServiceTest, ActivatedValuesOutliveTheRun) {
  WriteServerValues(R"({"PLAYER_DEFAULT_HP": 6})");
  _service->Fetch(0.0, [&](bool) { _service->Activate({}); });
  RunFor(0.5);
  EXPECT_EQ(_service->GetValue("PLAYER_DEFAULT_HP").LongValue(), 6);

  InstallFreshService();  // the next start, offline: no fetch at all
  _service->SetDefaults({{"PLAYER_DEFAULT_HP", int64_t{3}}}, {});
  EXPECT_EQ(_service->GetValue("PLAYER_DEFAULT_HP").LongValue(), 6);
}

TEST_F(LocalServiceTest, AFreshCacheAnswersWithoutAskingTheServer) {
  WriteServerValues(R"({"A": 1})");
  std::optional<bool> fetched;
  _service->Fetch(0.0, [&](bool ok) { fetched = ok; });
  RunFor(0.5);
  ASSERT_EQ(fetched, true);
  std::filesystem::remove(_dir.File(std::string(Platform::RemoteConfigLocalService::SERVER_VALUES_FILE_NAME)));
  fetched.reset();
  _service->Fetch(3600.0, [&](bool ok) { fetched = ok; });
  RunFor(0.5);
  EXPECT_EQ(fetched, true);
  fetched.reset();
  _service->Fetch(0.0, [&](bool ok) { fetched = ok; });  // zero: always the server
  RunFor(0.5);
  EXPECT_EQ(fetched, false);
}

// A FIFO (or anything else that is not a regular file) where either file is expected used to stop
// the game at its first frame: now each is one warning with the file and the reason.
TEST_F(LocalServiceTest, AServerOrActivatedFileThatCannotBeReadIsNamedAndSkipped) {
  TestSupport::HangGuard guard;
  TestSupport::PermissionsApply permissions;
  const std::string server = _dir.File(std::string(Platform::RemoteConfigLocalService::SERVER_VALUES_FILE_NAME));
  const std::string active = _dir.File(std::string(Platform::RemoteConfigLocalService::ACTIVE_VALUES_FILE_NAME));
  for (const auto& c : TestSupport::ODD_CASES) {
    if (c.kind == TestSupport::Odd::Unreadable && !permissions.Active()) continue;
    ASSERT_TRUE(TestSupport::Plant(c.kind, server)) << c.what;
    ASSERT_TRUE(TestSupport::Plant(c.kind, active)) << c.what;
    InstallFreshService();
    _service->SetDefaults({{"A", int64_t{1}}}, {});
    Platform::Log::Capture log;
    EXPECT_EQ(_service->GetValue("A").LongValue(), 1) << c.what;
    std::optional<bool> fetched;
    _service->Fetch(0.0, [&](bool ok) { fetched = ok; });
    RunFor(0.5);
    EXPECT_EQ(fetched, false) << c.what;
    EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 2u) << c.what;
    for (const std::string& path : {server, active}) {
      bool named = false;
      for (const auto& entry : log.Entries())
        named = named ||
                (entry.text.find(path + ": ") != std::string::npos && entry.text.find(c.reason) != std::string::npos);
      EXPECT_TRUE(named) << c.what << ": " << path;
    }
    TestSupport::Unplant(c.kind, server);
    TestSupport::Unplant(c.kind, active);
  }
}

// A values file is never read whole past 1 MiB: the server's is a failed fetch, the kept one of an
// earlier run leaves the defaults. The warning names the file.
TEST_F(LocalServiceTest, ValuesFilesOverTheSizeLimitAreRefused) {
  using Platform::RemoteConfigLocalService;
  // A JSON object of exactly size bytes.
  const auto valuesOfSize = [](uintmax_t size) {
    const std::string head = R"({"PLAYER_DEFAULT_HP": 6, "PAD": ")";
    return head + std::string(size - head.size() - 2, 'x') + "\"}";
  };
  const struct {
    uintmax_t size;
    bool refused;
  } cases[] = {{RemoteConfigLocalService::MAX_VALUES_FILE_BYTES, false},
               {RemoteConfigLocalService::MAX_VALUES_FILE_BYTES + 1, true},
               {RemoteConfigLocalService::MAX_VALUES_FILE_BYTES * 8, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string serverPath = _dir.File(std::string(RemoteConfigLocalService::SERVER_VALUES_FILE_NAME));
    const std::string activePath = _dir.File(std::string(RemoteConfigLocalService::ACTIVE_VALUES_FILE_NAME));
    std::filesystem::remove(activePath);
    InstallFreshService();
    WriteServerValues(valuesOfSize(c.size));
    ASSERT_EQ(std::filesystem::file_size(serverPath), c.size);
    Platform::Log::Capture log;
    std::optional<bool> fetched;
    _service->Fetch(0.0, [&](bool ok) { fetched = ok; });
    RunFor(0.5);
    EXPECT_EQ(fetched, !c.refused);
    EXPECT_EQ(log.Contains(Platform::Log::Level::Warning, serverPath), c.refused);

    // The same text as the file kept from an earlier run.
    std::filesystem::rename(serverPath, activePath);
    InstallFreshService();
    log.Clear();
    EXPECT_EQ(_service->GetValue("PLAYER_DEFAULT_HP").LongValue(), c.refused ? 0 : 6);
    EXPECT_EQ(log.Contains(Platform::Log::Level::Warning, activePath), c.refused);
  }
}

}  // namespace
