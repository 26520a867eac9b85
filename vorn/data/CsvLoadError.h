#pragma once
#include <stdexcept>
#include <string>

namespace Vorn {

// A master table that cannot be read. Shipped tables must load whole or not at all, so the loaders
// throw this and the start-up stops with its text, which names the table, the line and the cell.
class CsvLoadError : public std::runtime_error {
 public:
  // line is the 1-based line of the text (the header is line 1), 0 when the whole table failed
  // (for example a missing resource); column is the 1-based cell, 0 when no cell is to blame.
  CsvLoadError(std::string table, int line, int column, std::string field, std::string cell, std::string reason);

  const std::string& Table() const { return _table; }
  int Line() const { return _line; }
  int Column() const { return _column; }
  const std::string& Field() const { return _field; }
  const std::string& Cell() const { return _cell; }
  const std::string& Reason() const { return _reason; }

 private:
  std::string _table;
  int _line;
  int _column;
  std::string _field;
  std::string _cell;
  std::string _reason;
};

// Thrown by the loaders' cell readers while a row is being built; LoadCsv adds the table and the line
// and rethrows it as a CsvLoadError.
class CsvCellError : public std::runtime_error {
 public:
  CsvCellError(int column, std::string field, std::string cell, std::string reason);

  int Column() const { return _column; }
  const std::string& Field() const { return _field; }
  const std::string& Cell() const { return _cell; }
  const std::string& Reason() const { return _reason; }

 private:
  int _column;
  std::string _field;
  std::string _cell;
  std::string _reason;
};

}  // namespace Vorn
