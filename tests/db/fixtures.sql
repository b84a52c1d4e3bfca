-- Fixture rows of the test record database (UTF-8; loaded over a utf8mb4
-- connection, the server stores the Thai text as tis620).
--
-- Scanned documents (imagescan) are made at load time by the test helper: a
-- value '@pdf:<pages>:<label>' is replaced by a real PDF of that many pages
-- with the label printed on every page, '@notpdf' by bytes that are no PDF.
-- '' (an empty value) and NULL stay as they are.
--
-- Users (tb_opd_login / tb_ipd_login); password in brackets; group ids:
--   both         [both-pw]      OPD group 1, IPD group 1: may see both tabs
--   opdonly      [opd-pw]       OPD group 2 (permission), IPD group 2 (none)
--   ipdonly      [ipd-pw]       OPD group 3 (none), IPD group 3 (permission)
--   nobody       [nobody-pw]    OPD group 4, IPD group 4: all levels 0/1/NULL
--   nogroup      [nogroup-pw]   group 9 in both: no permission rows at all
--   o'hara       [pa'ss\word]   quote in name, quote + backslash in password;
--                               groups 1/1
--   blankgroup   [blank-pw]     usergroup '1   ' (trailing blanks) in both
--   opdtable     [opdtable-pw]  only in tb_opd_login, group 1
--   ipdtable     [ipdtable-pw]  only in tb_ipd_login, group 1
--   ipdtablenone [ipdtablenone-pw] only in tb_ipd_login, group 4 (none)
--   badgroup     [badgroup-pw]  usergroup 'abc' in both (no integer)
--
-- Group permissions (a level above 1 grants the record kind):
--   OPD 1: two rows, doc5=2 and doc99=3     IPD 1: doc51=2 (last column)
--   OPD 2: doc999=2                         IPD 2: doc1=1, doc0=0
--   OPD 3: doc1=1                           IPD 3: doc0=5
--   OPD 4: doc0=1, doc1=0                   IPD 4: doc0=1, doc51=1
--   group 9: no row in either table
--
-- Outpatients (tb_opd; newest first as the list orders them):
--   0000123   สมชาย ใจดี (HN of 7)
--     6201150002  2019-01-15  type 1 ใบสั่งยา      one-page PDF
--     6112040001  2018-12-04  type 1 ใบสั่งยา      one-page PDF
--     6112040001  2018-12-04  type 2 ผลตรวจเลือด  5-page PDF
--     6001010004  2017-01-01  type 77 (no type row) no scan row
--     5901010003  0000-00-00  type 3 ใบรับรองแพทย์ one-page PDF
--   00012345  สมหญิง รักไทย (HN of 8: typing 12345 needs two paddings)
--     6304040002  2020-04-04  type 1              bytes that are no PDF
--     6303030001  2020-03-03  type 2              empty value ''
--     6303030001  2020-03-03  type 4 ผลเอกซเรย์    NULL
--   000123456 ปีเตอร์ O'Brien (HN of 9; last name with a quote)
--     6405050001  2021-05-05  type 1              one-page PDF
--     6405050002  NULL date   type 2              one-page PDF, in table
--                                                 tb_opd_scan2 (tbl)
--   0009999   ทดสอบ ตารางหาย: tbl names a table that does not exist
--     6506060001  2022-06-06  type 1              tbl 'tb_no_such_table'
--
-- Admissions (tb_ipd; the list orders by doctype as integers: 1, 2, 10):
--   6100001 สมชาย ใจดี (0000123): type 10 one-page, 2 five-page, 1 one-page
--   6100002 สมหญิง รักไทย (00012345): type 3 no scan row, type 99 (no type
--           row) one-page PDF, type 2 NULL
SET SESSION sql_mode = '';

INSERT INTO tb_opd_login (username, password, usergroup) VALUES
  ('both', 'both-pw', '1'),
  ('opdonly', 'opd-pw', '2'),
  ('ipdonly', 'ipd-pw', '3'),
  ('nobody', 'nobody-pw', '4'),
  ('nogroup', 'nogroup-pw', '9'),
  ('o''hara', 'pa''ss\\word', '1'),
  ('blankgroup', 'blank-pw', '1   '),
  ('opdtable', 'opdtable-pw', '1'),
  ('badgroup', 'badgroup-pw', 'abc');

INSERT INTO tb_ipd_login (username, password, usergroup) VALUES
  ('both', 'both-pw', '1'),
  ('opdonly', 'opd-pw', '2'),
  ('ipdonly', 'ipd-pw', '3'),
  ('nobody', 'nobody-pw', '4'),
  ('nogroup', 'nogroup-pw', '9'),
  ('o''hara', 'pa''ss\\word', '1'),
  ('blankgroup', 'blank-pw', '1   '),
  ('ipdtable', 'ipdtable-pw', '1'),
  ('ipdtablenone', 'ipdtablenone-pw', '4'),
  ('badgroup', 'badgroup-pw', 'abc');

INSERT INTO tb_opd_group_detail (groupID, doc0, doc5) VALUES (1, 1, 2);
INSERT INTO tb_opd_group_detail (groupID, doc0, doc99) VALUES (1, 0, 3);
INSERT INTO tb_opd_group_detail (groupID, doc999) VALUES (2, 2);
INSERT INTO tb_opd_group_detail (groupID, doc1) VALUES (3, 1);
INSERT INTO tb_opd_group_detail (groupID, doc0, doc1) VALUES (4, 1, 0);

INSERT INTO tb_ipd_usergroup_detail (groupID, doc51) VALUES (1, 2);
INSERT INTO tb_ipd_usergroup_detail (groupID, doc0, doc1) VALUES (2, 0, 1);
INSERT INTO tb_ipd_usergroup_detail (groupID, doc0) VALUES (3, 5);
INSERT INTO tb_ipd_usergroup_detail (groupID, doc0, doc51) VALUES (4, 1, 1);

INSERT INTO tb_opd_doctype (doctype_id, DocTypeName) VALUES
  (1, 'ใบสั่งยา'),
  (2, 'ผลตรวจเลือด'),
  (3, 'ใบรับรองแพทย์'),
  (4, 'ผลเอกซเรย์');

INSERT INTO tb_opd (hn, vn, dater, doctype_id, firstname, lastname, tbl) VALUES
  ('0000123', '6112040001', '2018-12-04', 1, 'สมชาย', 'ใจดี', 'tb_opd_detail'),
  ('0000123', '6112040001', '2018-12-04', 2, 'สมชาย', 'ใจดี', 'tb_opd_detail'),
  ('0000123', '5901010003', '0000-00-00', 3, 'สมชาย', 'ใจดี', 'tb_opd_detail'),
  ('0000123', '6201150002', '2019-01-15', 1, 'สมชาย', 'ใจดี', 'tb_opd_detail'),
  ('0000123', '6001010004', '2017-01-01', 77, 'สมชาย', 'ใจดี', 'tb_opd_detail'),
  ('00012345', '6303030001', '2020-03-03', 2, 'สมหญิง', 'รักไทย', 'tb_opd_detail'),
  ('00012345', '6303030001', '2020-03-03', 4, 'สมหญิง', 'รักไทย', 'tb_opd_detail'),
  ('00012345', '6304040002', '2020-04-04', 1, 'สมหญิง', 'รักไทย', 'tb_opd_detail'),
  ('000123456', '6405050002', NULL, 2, 'ปีเตอร์', 'O''Brien', 'tb_opd_scan2'),
  ('000123456', '6405050001', '2021-05-05', 1, 'ปีเตอร์', 'O''Brien', 'tb_opd_detail'),
  ('0009999', '6506060001', '2022-06-06', 1, 'ทดสอบ', 'ตารางหาย', 'tb_no_such_table');

-- A second scan table, named by one row's tbl.
CREATE TABLE tb_opd_scan2 (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  vn varchar(20) NULL,
  hn varchar(9) NULL,
  doctype_id int NULL,
  imagescan longblob NULL
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

INSERT INTO tb_opd_detail (vn, hn, doctype_id, imagescan) VALUES
  ('6112040001', '0000123', 1, '@pdf:1:0000123 6112040001 1'),
  ('6112040001', '0000123', 2, '@pdf:5:0000123 6112040001 2'),
  ('5901010003', '0000123', 3, '@pdf:1:0000123 5901010003 3'),
  ('6201150002', '0000123', 1, '@pdf:1:0000123 6201150002 1'),
  ('6303030001', '00012345', 2, ''),
  ('6303030001', '00012345', 4, NULL),
  ('6304040002', '00012345', 1, '@notpdf'),
  ('6405050001', '000123456', 1, '@pdf:1:000123456 6405050001 1');

INSERT INTO tb_opd_scan2 (vn, hn, doctype_id, imagescan) VALUES
  ('6405050002', '000123456', 2, '@pdf:1:000123456 6405050002 2');

INSERT INTO tb_ipd_doctype (DocID, DoctypeName) VALUES
  (1, 'ใบสรุปการรักษา'),
  (2, 'บันทึกการพยาบาล'),
  (3, 'ใบยินยอมการรักษา'),
  (10, 'ผลตรวจทางห้องปฏิบัติการ');

INSERT INTO tb_ipd (an, doctype, firstname, lastname, hn, tbl) VALUES
  ('6100001', 10, 'สมชาย', 'ใจดี', '0000123', 'tb_ipd_doctype_detail'),
  ('6100001', 2, 'สมชาย', 'ใจดี', '0000123', 'tb_ipd_doctype_detail'),
  ('6100001', 1, 'สมชาย', 'ใจดี', '0000123', 'tb_ipd_doctype_detail'),
  ('6100002', 3, 'สมหญิง', 'รักไทย', '00012345', 'tb_ipd_doctype_detail'),
  ('6100002', 99, 'สมหญิง', 'รักไทย', '00012345', 'tb_ipd_doctype_detail'),
  ('6100002', 2, 'สมหญิง', 'รักไทย', '00012345', 'tb_ipd_doctype_detail');

INSERT INTO tb_ipd_doctype_detail (an, doctype, imagescan) VALUES
  ('6100001', 10, '@pdf:1:6100001 10'),
  ('6100001', 2, '@pdf:5:6100001 2'),
  ('6100001', 1, '@pdf:1:6100001 1'),
  ('6100002', 99, '@pdf:1:6100002 99'),
  ('6100002', 2, NULL);

-- A user with a Thai name (both tables, groups 1/1), signed in under both
-- code pages: สมศรี [ศรี-pw]
INSERT INTO tb_opd_login (username, password, usergroup) VALUES ('สมศรี', 'ศรี-pw', '1');
INSERT INTO tb_ipd_login (username, password, usergroup) VALUES ('สมศรี', 'ศรี-pw', '1');
