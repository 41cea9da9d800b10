// The horizon profile's files: the lenient reader, the writer's number form,
// the default file's load and the exit's write.
#include "skyview_fixture.h"

#include "support/scripted_prompts.h"
#include "skyview/horizon_profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace skyviewtest {
namespace {

using skyview::HorizonProfile;
using skyview::HorizonProfileTable;

// Texts of horizon files and the nodes they give: the separators, the number
// forms, an odd count, text fields.
TEST(HorizonReadTest, TextsGiveTheirNodes) {
  struct Case {
    const char* Text;
    int Count;
    std::vector<std::pair<float, float>> Nodes;  // the first nodes read
  };
  const std::vector<Case> cases = {
      {"", 0, {}},
      {"\r\n \r\n", 0, {}},
      {"-180  0 \r\n 180  0 \r\n", 2, {{-180, 0}, {180, 0}}},
      {" .5  0.5 \r\n", 1, {{0.5f, 0.5f}}},
      {"-.25,+7\n", 1, {{-0.25f, 7}}},
      {"010 1.5E+01 -1e-1 2.5e1", 2, {{10, 15}, {-0.1f, 25}}},
      {"1,2,3,4,5", 2, {{1, 2}, {3, 4}}},  // the lone last azimuth is dropped
      {"1\t2\n3", 1, {{1, 2}}},
      {"-90 N\r\n", -1, {{-90, 0}}},  // a text field fails the read
      {"5 6 x 7", -1, {{5, 6}}},
      {"1 2 3 4.5.6", -1, {{1, 2}, {3, 0}}},
      {"1 2 3 1e", -1, {}},
      {"1 2 3 1e99", -1, {}},  // beyond a Single
      // Out of order, ends not at +-180, altitudes outside 0..90: unchanged.
      {"30 95\r\n-10 -5\r\n", 2, {{30, 95}, {-10, -5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    HorizonProfileTable profile;
    EXPECT_EQ(skyview::ReadHorizonText(QByteArray(c.Text), profile), c.Count >= 0);
    EXPECT_EQ(profile.Count, c.Count);
    for (std::size_t i = 0; i < c.Nodes.size(); ++i) {
      EXPECT_FLOAT_EQ(profile.Nodes[i].Azimuth, c.Nodes[i].first) << "node " << i + 1;
      EXPECT_FLOAT_EQ(profile.Nodes[i].Altitude, c.Nodes[i].second) << "node " << i + 1;
    }
  }
}

// More than 1000 nodes: exactly the first 1000, whatever follows.
TEST(HorizonReadTest, AThousandNodesAtMost) {
  QByteArray text;
  for (int i = 1; i <= 1005; ++i) text += QByteArray::number(i) + " " + QByteArray::number(i % 90) + "\r\n";
  text += "N N\r\n";
  HorizonProfileTable profile;
  EXPECT_TRUE(skyview::ReadHorizonText(text, profile));
  EXPECT_EQ(profile.Count, 1000);
  EXPECT_EQ(profile.Nodes[999].Azimuth, 1000);
  EXPECT_EQ(profile.Nodes[999].Altitude, 1000 % 90);
}

// The writer's number form: a blank for a sign that is not negative, no zero
// before the point, at most 7 significant digits, a trailing blank.
TEST(HorizonWriteTest, NumbersInTheFileForm) {
  const std::vector<std::pair<float, const char*>> cases = {
      {0.5f, " .5 "},   {-0.25f, "-.25 "}, {0, " 0 "},         {-0.0f, " 0 "},
      {180, " 180 "},   {-180, "-180 "},   {12.34567f, " 12.34567 "}, {1.0f / 3, " .3333333 "},
      {1e7f, " 1E+07 "}, {0.00001f, " 1E-05 "},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(skyview::HorizonNumberText(value), QString::fromLatin1(text)) << value;
  }
}

// The flat horizon is written as two CR LF lines and reads back as itself;
// a profile of any nodes reads back within the 7 digits written.
TEST(HorizonWriteTest, FlatHorizonWrittenAndReadBack) {
  HorizonProfileTable flat;
  skyview::SetFlatHorizon(flat);
  const QByteArray text = skyview::HorizonFileText(flat);
  EXPECT_EQ(text, QByteArray("-180  0 \r\n 180  0 \r\n"));
  HorizonProfileTable back;
  ASSERT_TRUE(skyview::ReadHorizonText(text, back));
  ASSERT_EQ(back.Count, 2);
  EXPECT_EQ(back.Nodes[0].Azimuth, -180);
  EXPECT_EQ(back.Nodes[1].Azimuth, 180);
  EXPECT_EQ(back.Nodes[1].Altitude, 0);

  HorizonProfileTable some;
  some.Count = 4;
  some.Nodes[0] = {-180, 12.5f};
  some.Nodes[1] = {-33.33333f, 0.125f};
  some.Nodes[2] = {45.678912f, 89.99f};
  some.Nodes[3] = {180, 12.5f};
  ASSERT_TRUE(skyview::ReadHorizonText(skyview::HorizonFileText(some), back));
  ASSERT_EQ(back.Count, 4);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(back.Nodes[i].Azimuth, some.Nodes[i].Azimuth, 1e-4);
    EXPECT_NEAR(back.Nodes[i].Altitude, some.Nodes[i].Altitude, 1e-5);
  }
  some.Count = 0;
  EXPECT_TRUE(skyview::HorizonFileText(some).isEmpty());
}

class DefaultHorizonTest : public SkyViewTest {
 protected:
  void SetUp() override {
    SkyViewTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    core::CurrentChartState.RootFolder = dir_.path() + u'/';
  }
  void TearDown() override {
    skyview::ResetHorizonProfile();
    SkyViewTest::TearDown();
  }
  QString Path(const QString& name) const { return dir_.path() + u'/' + name; }

  QTemporaryDir dir_;
};

// No file: the flat horizon. A file in any letter case is the default file;
// an unreadable one gives count -1, silently.
TEST_F(DefaultHorizonTest, LoadFromTheRootFolder) {
  HorizonProfile.Count = 7;
  skyview::LoadDefaultHorizon();
  ASSERT_EQ(HorizonProfile.Count, 2);
  EXPECT_EQ(HorizonProfile.Nodes[0].Azimuth, -180);
  EXPECT_EQ(HorizonProfile.Nodes[1].Azimuth, 180);

  WriteAll(Path(QStringLiteral("Default.Hor")), "-180 10\r\n0 20\r\n180 10\r\n");
  skyview::LoadDefaultHorizon();
  ASSERT_EQ(HorizonProfile.Count, 3);
  EXPECT_EQ(HorizonProfile.Nodes[1].Altitude, 20);

  WriteAll(Path(QStringLiteral("Default.Hor")), "-180 N\r\n");
  skyview::LoadDefaultHorizon();
  EXPECT_EQ(HorizonProfile.Count, -1);

  WriteAll(Path(QStringLiteral("Default.Hor")), "");
  skyview::LoadDefaultHorizon();
  EXPECT_EQ(HorizonProfile.Count, 0);
}

// The exit writes the profile over the file in any letter case; with a
// count of -1 or 0 it leaves the old file as it was.
TEST_F(DefaultHorizonTest, ExitWritesOnlyAProfileWithNodes) {
  const QString existing = Path(QStringLiteral("default.hor"));
  WriteAll(existing, "-180 5\r\n180 5\r\n");
  for (int count : {-1, 0}) {
    HorizonProfile.Count = count;
    EXPECT_TRUE(skyview::WriteDefaultHorizon());
    EXPECT_EQ(ReadAll(existing), QByteArray("-180 5\r\n180 5\r\n"));
  }
  skyview::SetFlatHorizon(HorizonProfile);
  EXPECT_TRUE(skyview::WriteDefaultHorizon());
  EXPECT_EQ(ReadAll(existing), QByteArray("-180  0 \r\n 180  0 \r\n"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("default.hor")});
}

// A write that fails (the root "folder" is a regular file) is reported, and
// the exit learns of it.
TEST_F(DefaultHorizonTest, FailedWriteIsReported) {
  WriteAll(Path(QStringLiteral("plain")), "x");
  core::CurrentChartState.RootFolder = Path(QStringLiteral("plain")) + u'/';
  const QString target = Path(QStringLiteral("plain/DEFAULT.HOR"));
  testsupport::ScopedScriptedPrompts prompts;
  prompts.ExpectMessage(QStringLiteral("Could not write ") + target, QStringLiteral("Error"), platform::Buttons::Ok);
  skyview::SetFlatHorizon(HorizonProfile);
  EXPECT_FALSE(skyview::WriteDefaultHorizon());
  prompts.VerifyDone();
  EXPECT_EQ(ReadAll(Path(QStringLiteral("plain"))), QByteArray("x"));
}

// The hooks of the toolbox's load and exit.
TEST_F(DefaultHorizonTest, HooksAreRegistered) {
  skyview::RegisterSkyViewHooks();
  ASSERT_TRUE(core::Hooks().SkyView.LoadDefaultHorizon);
  ASSERT_TRUE(core::Hooks().SkyView.WriteDefaultHorizon);
  WriteAll(Path(QStringLiteral("DEFAULT.HOR")), "1 2 3 4 5 6");
  core::Hooks().SkyView.LoadDefaultHorizon();
  EXPECT_EQ(HorizonProfile.Count, 3);
  EXPECT_TRUE(core::Hooks().SkyView.WriteDefaultHorizon());
  EXPECT_EQ(ReadAll(Path(QStringLiteral("DEFAULT.HOR"))), QByteArray(" 1  2 \r\n 3  4 \r\n 5  6 \r\n"));
}

}  // namespace
}  // namespace skyviewtest
