// Reading the dialog's controls into the construction's settings record.
#include "dialog/Unit1.h"
#include "support/MyFunc.h"

// The controls are only read here, never changed. RunGaibuProc plans and draws from this one
// record, so both steps see the same values.
DimSettings TForm1::ReadDimSettings() const {
  DimSettings ds;
  ds.StartMark = ComboBox1.ItemIndex();
  ds.EndMark = ComboBox2.ItemIndex();
  ds.MarkScale = StrToFloatSafe(Edit1.Text());
  ds.ArrowLength = StrToFloatSafe(Edit7.Text());
  ds.ArrowAngle = StrToFloatSafe(Edit8.Text());
  // Stays -1 while nothing is selected, which is how the design starts ComboBox3, with no items.
  ds.TextType = ComboBox3.ItemIndex();
  ds.Prefix = AffixText(Edit2.Text());
  ds.Suffix = AffixText(Edit3.Text());
  // The index is the number of decimals: item 3, "0.001", gives Precision 3.
  ds.Precision = ComboBox4.ItemIndex();
  ds.Rounding = ComboBox5.ItemIndex();
  ds.ZeroDisplay = RadioGroup1.ItemIndex();
  ds.ValueUnit = RadioGroup2.ItemIndex();
  ds.Comma = CheckBox1.Checked();
  ds.AddUnit = CheckBox2.Checked();
  ds.FullWidth = CheckBox3.Checked();
  ds.AsDimension = CheckBox4.Checked();
  ds.TextGap = StrToFloatSafe(Edit4.Text());
  ds.ExtGap = StrToFloatSafe(Edit5.Text());
  ds.ExtOver = StrToFloatSafe(Edit6.Text());
  ds.ReverseOver = StrToFloatSafe(Edit9.Text());
  return ds;
}
