// "Fill from Cart Chunk" on the form's context menu: fills what the form
// shows no value for from the file's cart chunk; OK saves it, nothing else.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "cartinfo/TagBlock.h"
#include "support/CartBuilder.h"
#include "support/FormFixture.h"

namespace spotcard::testing {
namespace {

// A spot at 44.1 kHz, ten seconds, with a cart chunk in front of the audio
// and, when given, a stored comment behind it.
std::string SpotWithCart(const std::string& comment) {
  const std::string cart = CartBody({{kCartTitle, "Cart title"},
                                     {kCartArtist, "Cart artist"},
                                     {kCartCategory, "COM"},
                                     {kCartStartDate, "2016-07-04"},
                                     {kCartStartTime, "06:00:00"},
                                     {kCartEndDate, "2016-07-31"},
                                     {kCartEndTime, "23:00:00"}},
                                    {{"INTs", 0}, {"INTe", 66150}, {"SEGs", 396900}});
  std::string body = FmtChunk44k() + Chunk("cart", cart) + Chunk("data", Audio(882000));
  if (!comment.empty()) body += List("INFO", Chunk("ICMT", comment));
  return Riff(body);
}

QAction* FillAction(QMenu& menu) {
  for (QAction* action : menu.actions())
    if (action->objectName() == "fillFromCart") return action;
  return nullptr;
}

QString Text(const QWidget& form, const char* name) {
  if (const auto* edit = Find<QLineEdit>(form, name)) return edit->text();
  return Find<QComboBox>(form, name)->currentText();
}

TEST(FormCart, FillsTheFieldsWithoutAValueAndOkSavesThem) {
  FormFixture fixture;
  // The stored record has a description and a stop line of its own, no start line.
  WriteFile(fixture.wavePath,
            SpotWithCart("KELOBEGN\r\nKELODESC:Stored title\r\nKELOSTOP:12/01/2030 00:00:00\r\n"
                         "KELOENDL\r\n"));
  const auto form = fixture.Open();
  TypeText(KeyTarget(Find<QLineEdit>(*form, "outcue")), "typed cue");
  const std::string before = ReadFile(fixture.wavePath);

  std::unique_ptr<QMenu> menu(form->CreateWindowMenu(nullptr));
  QAction* fill = FillAction(*menu);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->text(), "&Fill from Cart Chunk");
  ASSERT_TRUE(fill->isEnabled());
  fill->trigger();

  const struct {
    const char* control;
    const char* text;
  } kShown[] = {
      {"description", "Stored title"}, {"artist", "Cart artist"}, {"category", "COM"},
      {"outcue", "typed cue"},         {"startDate", "07/04/2016"}, {"startTime", "06:00:00"},
      {"stopDate", "12/01/2030"},      {"stopTime", "00:00:00"},   {"introTime", "1.50"},
      {"outroTime", "1.00"},
  };
  for (const auto& c : kShown) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(Text(*form, c.control).toStdString(), c.text);
  }
  EXPECT_EQ(ReadFile(fixture.wavePath), before);  // nothing saved before OK

  QTest::mouseClick(Find<QPushButton>(*form, "ok"), Qt::LeftButton);
  const cartinfo::CartInfo stored = fixture.Stored();
  EXPECT_EQ(stored.artist, "Cart artist");
  EXPECT_EQ(stored.startDate, "07/04/2016");
  EXPECT_EQ(stored.introTime, "1.50");
  EXPECT_TRUE(fixture.desktop.messages.empty());
}

TEST(FormCart, TheEntryIsDisabledWithoutACartChunkAndTheMenuStillEndsWithAbout) {
  FormFixture fixture;  // a wave file without a cart chunk
  const auto form = fixture.Open();
  std::unique_ptr<QMenu> menu(form->CreateWindowMenu(nullptr));
  ASSERT_NE(FillAction(*menu), nullptr);
  EXPECT_FALSE(FillAction(*menu)->isEnabled());
  const QList<QAction*> actions = menu->actions();
  EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
  EXPECT_EQ(actions.back()->text(), "&About Spotcard...");
}

}  // namespace
}  // namespace spotcard::testing
