-- Record database of the scanned-document system: the tables and columns the
-- program reads (and the two audit tables it writes). Loaded by the test
-- helper into a fresh database per test process and by the demo program.
-- Thai text is kept in tis620, as the record system keeps it.
--
-- Zero dates ('0000-00-00') stand for "no date" in tb_opd.dater, so the
-- session must allow them while loading.
SET SESSION sql_mode = '';

-- User tables: password compared as text; usergroup is the group id as text
-- and may carry trailing blanks.
CREATE TABLE tb_opd_login (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  username varchar(50) NULL,
  password varchar(50) NULL,
  usergroup varchar(10) NULL
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE tb_ipd_login (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  username varchar(50) NULL,
  password varchar(50) NULL,
  usergroup varchar(10) NULL
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Group permissions: one numeric level per document kind; a level above 1
-- grants the record kind.
CREATE TABLE tb_opd_group_detail (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  groupID int NULL,
  doc0 int NULL DEFAULT NULL,
  doc999 int NULL DEFAULT NULL,
  doc1 int NULL DEFAULT NULL,
  doc2 int NULL DEFAULT NULL,
  doc3 int NULL DEFAULT NULL,
  doc4 int NULL DEFAULT NULL,
  doc5 int NULL DEFAULT NULL,
  doc6 int NULL DEFAULT NULL,
  doc7 int NULL DEFAULT NULL,
  doc8 int NULL DEFAULT NULL,
  doc9 int NULL DEFAULT NULL,
  doc10 int NULL DEFAULT NULL,
  doc11 int NULL DEFAULT NULL,
  doc12 int NULL DEFAULT NULL,
  doc13 int NULL DEFAULT NULL,
  doc14 int NULL DEFAULT NULL,
  doc15 int NULL DEFAULT NULL,
  doc16 int NULL DEFAULT NULL,
  doc17 int NULL DEFAULT NULL,
  doc18 int NULL DEFAULT NULL,
  doc19 int NULL DEFAULT NULL,
  doc20 int NULL DEFAULT NULL,
  doc21 int NULL DEFAULT NULL,
  doc22 int NULL DEFAULT NULL,
  doc23 int NULL DEFAULT NULL,
  doc24 int NULL DEFAULT NULL,
  doc25 int NULL DEFAULT NULL,
  doc26 int NULL DEFAULT NULL,
  doc27 int NULL DEFAULT NULL,
  doc28 int NULL DEFAULT NULL,
  doc29 int NULL DEFAULT NULL,
  doc30 int NULL DEFAULT NULL,
  doc31 int NULL DEFAULT NULL,
  doc32 int NULL DEFAULT NULL,
  doc33 int NULL DEFAULT NULL,
  doc34 int NULL DEFAULT NULL,
  doc35 int NULL DEFAULT NULL,
  doc36 int NULL DEFAULT NULL,
  doc37 int NULL DEFAULT NULL,
  doc38 int NULL DEFAULT NULL,
  doc39 int NULL DEFAULT NULL,
  doc40 int NULL DEFAULT NULL,
  doc41 int NULL DEFAULT NULL,
  doc42 int NULL DEFAULT NULL,
  doc43 int NULL DEFAULT NULL,
  doc44 int NULL DEFAULT NULL,
  doc45 int NULL DEFAULT NULL,
  doc46 int NULL DEFAULT NULL,
  doc47 int NULL DEFAULT NULL,
  doc48 int NULL DEFAULT NULL,
  doc49 int NULL DEFAULT NULL,
  doc50 int NULL DEFAULT NULL,
  doc51 int NULL DEFAULT NULL,
  doc52 int NULL DEFAULT NULL,
  doc53 int NULL DEFAULT NULL,
  doc54 int NULL DEFAULT NULL,
  doc55 int NULL DEFAULT NULL,
  doc56 int NULL DEFAULT NULL,
  doc57 int NULL DEFAULT NULL,
  doc58 int NULL DEFAULT NULL,
  doc59 int NULL DEFAULT NULL,
  doc60 int NULL DEFAULT NULL,
  doc61 int NULL DEFAULT NULL,
  doc62 int NULL DEFAULT NULL,
  doc63 int NULL DEFAULT NULL,
  doc64 int NULL DEFAULT NULL,
  doc65 int NULL DEFAULT NULL,
  doc66 int NULL DEFAULT NULL,
  doc67 int NULL DEFAULT NULL,
  doc68 int NULL DEFAULT NULL,
  doc69 int NULL DEFAULT NULL,
  doc70 int NULL DEFAULT NULL,
  doc71 int NULL DEFAULT NULL,
  doc72 int NULL DEFAULT NULL,
  doc73 int NULL DEFAULT NULL,
  doc74 int NULL DEFAULT NULL,
  doc75 int NULL DEFAULT NULL,
  doc76 int NULL DEFAULT NULL,
  doc77 int NULL DEFAULT NULL,
  doc78 int NULL DEFAULT NULL,
  doc79 int NULL DEFAULT NULL,
  doc80 int NULL DEFAULT NULL,
  doc81 int NULL DEFAULT NULL,
  doc82 int NULL DEFAULT NULL,
  doc83 int NULL DEFAULT NULL,
  doc84 int NULL DEFAULT NULL,
  doc85 int NULL DEFAULT NULL,
  doc86 int NULL DEFAULT NULL,
  doc87 int NULL DEFAULT NULL,
  doc88 int NULL DEFAULT NULL,
  doc89 int NULL DEFAULT NULL,
  doc90 int NULL DEFAULT NULL,
  doc91 int NULL DEFAULT NULL,
  doc92 int NULL DEFAULT NULL,
  doc93 int NULL DEFAULT NULL,
  doc94 int NULL DEFAULT NULL,
  doc95 int NULL DEFAULT NULL,
  doc96 int NULL DEFAULT NULL,
  doc97 int NULL DEFAULT NULL,
  doc98 int NULL DEFAULT NULL,
  doc99 int NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE tb_ipd_usergroup_detail (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  groupID int NULL,
  doc0 int NULL DEFAULT NULL,
  doc999 int NULL DEFAULT NULL,
  doc1 int NULL DEFAULT NULL,
  doc2 int NULL DEFAULT NULL,
  doc3 int NULL DEFAULT NULL,
  doc4 int NULL DEFAULT NULL,
  doc5 int NULL DEFAULT NULL,
  doc6 int NULL DEFAULT NULL,
  doc7 int NULL DEFAULT NULL,
  doc8 int NULL DEFAULT NULL,
  doc9 int NULL DEFAULT NULL,
  doc10 int NULL DEFAULT NULL,
  doc11 int NULL DEFAULT NULL,
  doc12 int NULL DEFAULT NULL,
  doc13 int NULL DEFAULT NULL,
  doc14 int NULL DEFAULT NULL,
  doc15 int NULL DEFAULT NULL,
  doc16 int NULL DEFAULT NULL,
  doc17 int NULL DEFAULT NULL,
  doc18 int NULL DEFAULT NULL,
  doc19 int NULL DEFAULT NULL,
  doc20 int NULL DEFAULT NULL,
  doc21 int NULL DEFAULT NULL,
  doc22 int NULL DEFAULT NULL,
  doc23 int NULL DEFAULT NULL,
  doc24 int NULL DEFAULT NULL,
  doc25 int NULL DEFAULT NULL,
  doc26 int NULL DEFAULT NULL,
  doc27 int NULL DEFAULT NULL,
  doc28 int NULL DEFAULT NULL,
  doc29 int NULL DEFAULT NULL,
  doc30 int NULL DEFAULT NULL,
  doc31 int NULL DEFAULT NULL,
  doc32 int NULL DEFAULT NULL,
  doc33 int NULL DEFAULT NULL,
  doc34 int NULL DEFAULT NULL,
  doc35 int NULL DEFAULT NULL,
  doc36 int NULL DEFAULT NULL,
  doc37 int NULL DEFAULT NULL,
  doc38 int NULL DEFAULT NULL,
  doc39 int NULL DEFAULT NULL,
  doc40 int NULL DEFAULT NULL,
  doc41 int NULL DEFAULT NULL,
  doc42 int NULL DEFAULT NULL,
  doc43 int NULL DEFAULT NULL,
  doc44 int NULL DEFAULT NULL,
  doc45 int NULL DEFAULT NULL,
  doc46 int NULL DEFAULT NULL,
  doc47 int NULL DEFAULT NULL,
  doc48 int NULL DEFAULT NULL,
  doc49 int NULL DEFAULT NULL,
  doc50 int NULL DEFAULT NULL,
  doc51 int NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Outpatient documents: one row per visit and document type; tbl names the
-- table holding the scan.
CREATE TABLE tb_opd (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  hn varchar(9) NULL,
  vn varchar(20) NULL,
  dater date NULL,
  doctype_id int NULL,
  firstname varchar(100) NULL,
  lastname varchar(100) NULL,
  tbl varchar(25) NULL,
  KEY ix_tb_opd_hn (hn)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE tb_opd_doctype (
  doctype_id int NOT NULL PRIMARY KEY,
  DocTypeName varchar(255) NULL
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Inpatient documents: one row per admission and document type.
CREATE TABLE tb_ipd (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  an varchar(50) NULL,
  doctype int NULL,
  firstname varchar(100) NULL,
  lastname varchar(100) NULL,
  hn varchar(9) NULL,
  tbl varchar(25) NULL,
  KEY ix_tb_ipd_an (an)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE tb_ipd_doctype (
  DocID int NOT NULL PRIMARY KEY,
  DoctypeName varchar(255) NULL
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- The scans themselves (default tables named by tbl).
CREATE TABLE tb_opd_detail (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  vn varchar(20) NULL,
  hn varchar(9) NULL,
  doctype_id int NULL,
  imagescan longblob NULL,
  KEY ix_tb_opd_detail (vn, hn, doctype_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE tb_ipd_doctype_detail (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  an varchar(50) NULL,
  doctype int NULL,
  imagescan longblob NULL,
  KEY ix_tb_ipd_doctype_detail (an, doctype)
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

-- Audit rows, written by every search and view that shows a document.
CREATE TABLE tb_opd_logfile (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  username varchar(50) NULL,
  logtype varchar(10) NULL,
  program varchar(50) NULL,
  actions varchar(50) NULL,
  details varchar(500) NULL,
  ipaddr varchar(50) NULL,
  ldate datetime(3) NULL
) ENGINE=InnoDB DEFAULT CHARSET=tis620;

CREATE TABLE tb_ipd_logfile (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  username varchar(50) NULL,
  logtype varchar(10) NULL,
  program varchar(50) NULL,
  actions varchar(50) NULL,
  details varchar(500) NULL,
  ipaddr varchar(50) NULL,
  ldate datetime(3) NULL
) ENGINE=InnoDB DEFAULT CHARSET=tis620;
