-- Demo rows of the record database (UTF-8; loaded over a utf8mb4 connection).
-- A scan value '@scan:<pages>' is replaced by the demo program with a PDF
-- drawn like a scanned form for that row.
--
-- Demo users (user / password: what they may see):
--   doctor    / doctor1234  : outpatient and inpatient documents
--   opdnurse  / opd1234     : outpatient documents only
--   wardnurse / ward1234    : inpatient documents only
--   guest     / guest1234   : nothing (may not sign in)
--
-- Patients (type the short form; the search puts zeros in front):
--   101   -> 0000101   สมชาย ใจดี: 4 visits; one visit of two documents, one
--                      undated visit (0000-00-00), one visit without a scan
--   1234  -> 00001234  สมหญิง รักไทย (an HN of 8 digits): a 3-page scan
--   45678 -> 000045678 ประเสริฐ มั่นคง
--   202   -> 0000202   แอนนา โอ'ไบรอัน (a quote in the name)
-- Admissions: AN 6700001 (HN 0000101), AN 6700002 (HN 000045678; one
-- document type without a scan).
SET SESSION sql_mode = '';

INSERT INTO tb_opd_login (username, password, usergroup) VALUES
  ('doctor', 'doctor1234', '1'),
  ('opdnurse', 'opd1234', '2'),
  ('wardnurse', 'ward1234', '3 '),
  ('guest', 'guest1234', '4');

INSERT INTO tb_ipd_login (username, password, usergroup) VALUES
  ('doctor', 'doctor1234', '1'),
  ('opdnurse', 'opd1234', '2'),
  ('wardnurse', 'ward1234', '3'),
  ('guest', 'guest1234', '4');

-- A level above 1 in any doc column grants the record kind to the group.
INSERT INTO tb_opd_group_detail (groupID, doc0, doc1, doc2) VALUES
  (1, 2, 2, 2), (2, 2, 1, 1), (3, 1, 0, 0), (4, 1, 1, 0);
INSERT INTO tb_ipd_usergroup_detail (groupID, doc0, doc1, doc2) VALUES
  (1, 3, 2, 2), (2, 1, 0, 0), (3, 2, 2, 1), (4, 0, 1, 1);

INSERT INTO tb_opd_doctype (doctype_id, DocTypeName) VALUES
  (1, 'ใบสั่งยา'),
  (2, 'ผลตรวจเลือด'),
  (3, 'ใบรับรองแพทย์'),
  (4, 'ผลเอกซเรย์'),
  (5, 'บันทึกการตรวจผู้ป่วยนอก');

INSERT INTO tb_opd (hn, vn, dater, doctype_id, firstname, lastname, tbl) VALUES
  ('0000101', '6701100001', '2024-01-10', 5, 'สมชาย', 'ใจดี', 'tb_opd_detail'),
  ('0000101', '6701100001', '2024-01-10', 1, 'สมชาย', 'ใจดี', 'tb_opd_detail'),
  ('0000101', '6703050007', '2024-03-05', 2, 'สมชาย', 'ใจดี', 'tb_opd_detail'),
  ('0000101', '5512010003', '0000-00-00', 3, 'สมชาย', 'ใจดี', 'tb_opd_detail'),
  ('00001234', '6602200011', '2023-02-20', 5, 'สมหญิง', 'รักไทย', 'tb_opd_detail'),
  ('00001234', '6602200011', '2023-02-20', 4, 'สมหญิง', 'รักไทย', 'tb_opd_detail'),
  ('000045678', '6612250002', '2023-12-25', 5, 'ประเสริฐ', 'มั่นคง', 'tb_opd_detail'),
  ('000045678', '6612250002', '2023-12-25', 2, 'ประเสริฐ', 'มั่นคง', 'tb_opd_detail'),
  ('000045678', '6701080004', '2024-01-08', 1, 'ประเสริฐ', 'มั่นคง', 'tb_opd_detail'),
  ('0000101', '6611110005', '2023-11-11', 4, 'สมชาย', 'ใจดี', 'tb_opd_detail'),
  ('0000202', '6704040021', '2024-04-04', 5, 'แอนนา', 'โอ''ไบรอัน', 'tb_opd_detail'),
  ('0000202', '6609090013', '2023-09-09', 2, 'แอนนา', 'โอ''ไบรอัน', 'tb_opd_detail');

INSERT INTO tb_opd_detail (vn, hn, doctype_id, imagescan) VALUES
  ('6701100001', '0000101', 5, '@scan:2'),
  ('6701100001', '0000101', 1, '@scan:1'),
  ('6703050007', '0000101', 2, '@scan:1'),
  ('5512010003', '0000101', 3, '@scan:1'),
  ('6602200011', '00001234', 5, '@scan:3'),
  ('6602200011', '00001234', 4, '@scan:1'),
  ('6612250002', '000045678', 5, '@scan:1'),
  ('6612250002', '000045678', 2, '@scan:2'),
  ('6701080004', '000045678', 1, '@scan:1'),
  ('6704040021', '0000202', 5, '@scan:1'),
  ('6609090013', '0000202', 2, '@scan:2');

INSERT INTO tb_ipd_doctype (DocID, DoctypeName) VALUES
  (1, 'ใบสรุปการรักษา'),
  (2, 'บันทึกการพยาบาล'),
  (10, 'ผลตรวจทางห้องปฏิบัติการ');

INSERT INTO tb_ipd (an, doctype, firstname, lastname, hn, tbl) VALUES
  ('6700001', 10, 'สมชาย', 'ใจดี', '0000101', 'tb_ipd_doctype_detail'),
  ('6700001', 1, 'สมชาย', 'ใจดี', '0000101', 'tb_ipd_doctype_detail'),
  ('6700001', 2, 'สมชาย', 'ใจดี', '0000101', 'tb_ipd_doctype_detail'),
  ('6700002', 1, 'ประเสริฐ', 'มั่นคง', '000045678', 'tb_ipd_doctype_detail'),
  ('6700002', 2, 'ประเสริฐ', 'มั่นคง', '000045678', 'tb_ipd_doctype_detail'),
  ('6700002', 10, 'ประเสริฐ', 'มั่นคง', '000045678', 'tb_ipd_doctype_detail');

INSERT INTO tb_ipd_doctype_detail (an, doctype, imagescan) VALUES
  ('6700001', 10, '@scan:1'),
  ('6700001', 1, '@scan:2'),
  ('6700001', 2, '@scan:4'),
  ('6700002', 1, '@scan:1'),
  ('6700002', 2, '@scan:2');
