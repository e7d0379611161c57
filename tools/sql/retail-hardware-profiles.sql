-- Hardware profiles of the demo and test sites: every workstation of site 680011, a few of neighbouring
-- sites, so that the index filter has something to leave out.
-- Plain SQL that both PostgreSQL and SQLite accept.
CREATE TABLE RETAILHARDWAREPROFILE (
  PROFILEID varchar(40),
  SCANNER int,
  SCANNERDEVICENAME varchar(100),
  FISCALPRINTER int,
  FISCALPRINTERDEVICENAME varchar(100),
  SCALE int,
  SCALEDEVICENAME varchar(100)
);

INSERT INTO RETAILHARDWAREPROFILE
  (PROFILEID, SCANNER, SCANNERDEVICENAME, FISCALPRINTER, FISCALPRINTERDEVICENAME, SCALE, SCALEDEVICENAME)
VALUES
  ('680011-01', 1, 'Honeywell Voyager 1450g', 1, 'АТОЛ 30Ф', 2, 'МЕРА ВП 3-30'),
  ('680011-02', 1, 'Datalogic QuickScan QD2430', 1, 'АТОЛ 55Ф', 0, NULL),
  ('680011-03', 0, NULL, 1, 'Штрих-М ФР-К', 1, 'CAS AP-1'),
  ('680011-04', NULL, NULL, NULL, NULL, NULL, NULL),
  ('680011-05', 1, 'Меркурий 2D', 0, '', 3, 'Масса-К ВПМ'),
  ('680012-01', 1, 'Honeywell Voyager 1450g', 1, 'АТОЛ 30Ф', 0, NULL),
  ('680012-02', 0, NULL, 0, NULL, 0, NULL),
  ('680021-01', 1, 'Zebra DS2208', 1, 'Штрих-М ФР-К', 2, 'МЕРА ВП 3-30');
