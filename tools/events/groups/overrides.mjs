// One-year moves of Gregorian-dated public holidays, by royal proclamation
// in the United Kingdom: the early May bank holiday moved to VE Day in 1995
// and 2020, and the spring bank holiday to the jubilees of 2002, 2012 and
// 2022 (https://www.gov.uk/bank-holidays).
const move = (event, year, month, day, en, fa) => ({
  event,
  year: { calendar: 'gregorian', year },
  action: 'move',
  date: { calendar: 'gregorian', year, month, day },
  note: { en, fa },
});

export const overrides = [
  move('early-may-bank-holiday', 1995, 5, 8, 'Moved to 8 May for the 50th anniversary of VE Day.', 'به مناسبت پنجاهمین سالگرد روز پیروزی در اروپا به ۸ مه منتقل شد.'),
  move('spring-bank-holiday', 2002, 6, 4, 'Moved to 4 June for the Golden Jubilee of Queen Elizabeth II.', 'به مناسبت جشن طلایی ملکه الیزابت دوم به ۴ ژوئن منتقل شد.'),
  move('spring-bank-holiday', 2012, 6, 4, 'Moved to 4 June for the Diamond Jubilee of Queen Elizabeth II.', 'به مناسبت جشن الماس ملکه الیزابت دوم به ۴ ژوئن منتقل شد.'),
  move('early-may-bank-holiday', 2020, 5, 8, 'Moved to 8 May for the 75th anniversary of VE Day.', 'به مناسبت هفتادوپنجمین سالگرد روز پیروزی در اروپا به ۸ مه منتقل شد.'),
  move('spring-bank-holiday', 2022, 6, 2, 'Moved to 2 June for the Platinum Jubilee of Queen Elizabeth II.', 'به مناسبت جشن پلاتینی ملکه الیزابت دوم به ۲ ژوئن منتقل شد.'),
];
