// Text on the form: stored bytes are shown in the locale's encoding, or as
// Windows-1252 when they are not valid there, and come back unchanged.
#include <gtest/gtest.h>

#include <QTest>

#include "support/FormFixture.h"

namespace spotcard::testing {
namespace {

TEST(FormText, UnchangedValuesKeepTheirBytes) {
  FormFixture fixture;
  cartinfo::CartInfo info = FullRecord();
  info.description = "Caf\xe9 del Mar";         // Windows-1252
  info.artist = "Bj\xc3\xb6rk";                 // UTF-8
  info.outcue = "\x93quoted\x94 \x80";          // Windows-1252 quotes and euro
  info.category = "Chanson fran\xe7" "aise";     // not among the list entries
  fixture.StoreInfo(info);
  WriteFile(fixture.dir.path() / "audio/$cart.sts", "A Ni\xf1os\r\nB Fran\xc3\xa7" "ais\r\n");
  const auto form = fixture.Open();

  EXPECT_EQ(Find<QLineEdit>(*form, "description")->text(), QString::fromUtf8("Café del Mar"));
  EXPECT_EQ(Find<QLineEdit>(*form, "artist")->text(), QString::fromUtf8("Björk"));
  EXPECT_EQ(Find<QLineEdit>(*form, "outcue")->text(), QString::fromUtf8("“quoted” €"));
  EXPECT_EQ(Find<QComboBox>(*form, "category")->currentText(), QString::fromUtf8("Chanson française"));
  EXPECT_EQ(Items(Find<QComboBox>(*form, "status")), (QStringList{QString::fromUtf8("Niños"),
                                                                  QString::fromUtf8("Français")}));

  // Change one field and pick a list entry; everything else stays as stored.
  auto* year = Find<QLineEdit>(*form, "year");
  year->selectAll();
  TypeText(year, QString::fromUtf8("Été 2020"));
  Find<QComboBox>(*form, "status")->setCurrentIndex(0);
  form->OnOK();
  ASSERT_EQ(form->result(), QDialog::Accepted);

  const cartinfo::CartInfo stored = fixture.Stored();
  EXPECT_EQ(stored.description, "Caf\xe9 del Mar");
  EXPECT_EQ(stored.artist, "Bj\xc3\xb6rk");
  EXPECT_EQ(stored.outcue, "\x93quoted\x94 \x80");
  EXPECT_EQ(stored.category, "Chanson fran\xe7" "aise");
  EXPECT_EQ(stored.status, "Ni\xf1os");             // the list file's own bytes
  EXPECT_EQ(stored.year, "\xc3\x89t\xc3\xa9 2020");  // typed: the locale's encoding
}

TEST(FormText, AnEditedValueIsWrittenInTheLocalesEncoding) {
  FormFixture fixture;
  cartinfo::CartInfo info = FullRecord();
  info.description = "Caf\xe9";
  fixture.StoreInfo(info);
  const auto form = fixture.Open();
  auto* description = Find<QLineEdit>(*form, "description");
  description->end(false);
  QTest::keyClicks(description, "s");
  form->OnOK();
  ASSERT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(fixture.Stored().description, "Caf\xc3\xa9s");
}

}  // namespace
}  // namespace spotcard::testing
